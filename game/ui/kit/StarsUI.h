#pragma once
// A row of stars: the first `count` show the gained star, the rest the empty one.
#include <vector>

#include "host/scene/Behaviour.h"
#include "host/ui/Image.h"

namespace Velmar::UI {

class StarsUI : public host::Behaviour {
public:
    std::vector<host::Ref<host::Image>> stars;
    host::PictureRef starIcon;
    host::PictureRef starBackgroundIcon;

    void SetCount(int count);

    template <class B>
    static void Reflect(B& t) {
        t.Field("stars", &StarsUI::stars);
        t.Field("starIcon", &StarsUI::starIcon);
        t.Field("starBackgroundIcon", &StarsUI::starBackgroundIcon);
    }
};

}  // namespace Velmar::UI
