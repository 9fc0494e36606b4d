#pragma once
// The coin label of the heads-up display: follows the saved coin count.
#include "host/scene/Behaviour.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class CoinsUI : public host::Behaviour {
public:
    host::Ref<host::Label> coinsText;

    /// Follows the saved coin count from now on (run on the game's start-up).
    void Init();
    void SetCoinsText(int coinsCount);

    void OnStart() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("coinsText", &CoinsUI::coinsText);
    }
};

}  // namespace Velmar::UI
