#include "game/ui/tutorial/Tutorial_DragToMove.h"

#include "game/ui/tutorial/BernoulliLemniscate.h"
#include "host/content/Registry.h"
#include "host/tween/Tween.h"

namespace Velmar::UI {

void Tutorial_DragToMove::Play() {
    // The node must be active first, because Trace loops only while it is.
    TutorialItem::Play();
    // A dismissal leaves the hand somewhere on the figure eight; the next showing must not
    // centre its figure there.
    if (!_startPoint) _startPoint = hand->LocalPosition();
    hand->SetLocalPosition(*_startPoint);
    StartRoutine(Trace());
}

void Tutorial_DragToMove::Stop() {
    StopAllRoutines();
    // Stopping the routine does not end a tween already started, which could go on moving the
    // hand.
    host::Tweens::Kill(*hand);
    TutorialItem::Stop();
}

host::Routine Tutorial_DragToMove::Trace() {
    // Every showing traces the same figure from the same start point: it is worked out once.
    if (_path.empty()) {
        float c = glm::distance(leftInfinityCenter->LocalPosition(),
                                rightInfinityCenter->LocalPosition()) /
                  2.0f;
        _path = BernoulliLemniscate::GeneratePoint(hand->LocalPosition(), c);
    }
    float step = moveTime / static_cast<float>(_path.size());
    while (GetNode().ActiveInHierarchy()) {
        for (const host::Vec2& point : _path) {
            host::Tweens::LocalMove(*hand, {point.x, point.y, 0.0f}, step)
                .SetEase(host::Ease::Linear);
            co_await host::WaitSeconds{step};
        }
        co_await host::WaitFrame{};
    }
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::Tutorial_DragToMove, "Tutorial_DragToMove")
