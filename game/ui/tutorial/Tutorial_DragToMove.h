#pragma once
// The drag hint: a hand that traces a figure eight between two centres, around the point where
// the hand stood when the hint was first shown (so every showing starts from the same place).
#include <optional>
#include <vector>

#include "game/ui/tutorial/TutorialItem.h"
#include "host/routine/Routine.h"

namespace Velmar::UI {

class Tutorial_DragToMove : public TutorialItem {
public:
    host::Ref<host::Node> hand;
    host::Ref<host::Node> leftInfinityCenter;
    host::Ref<host::Node> rightInfinityCenter;
    float moveTime = 0.0f;  ///< seconds for one figure eight

    void Play() override;
    void Stop() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("hand", &Tutorial_DragToMove::hand);
        t.Field("leftInfinityCenter", &Tutorial_DragToMove::leftInfinityCenter);
        t.Field("rightInfinityCenter", &Tutorial_DragToMove::rightInfinityCenter);
        t.Field("moveTime", &Tutorial_DragToMove::moveTime);
    }

private:
    host::Routine Trace();

    std::optional<host::Vec3> _startPoint;  ///< the hand's local position at the first showing
    std::vector<host::Vec2> _path;          ///< the figure's points, from the first showing
};

}  // namespace Velmar::UI
