// The "+1" of every pickup flies into the counter over the stack, in real play of the first
// level, headless.
#include "game/stack/Counter.h"
#include "game/stack/Inventory.h"
#include "game/stack/PickupPopup.h"
#include "tests/game/ui/InterfaceFixture.h"

TEST_F(InterfaceFixture, EveryPickupSendsOnePlusOneIntoTheCounter) {
    StartRun();
    Inventory& stack = Find<Inventory>();
    Counter& counter = Find<Counter>();
    int pickups = 0;
    stack.OnAddBricks.Add([&] { ++pickups; });
    // The first touch starts the run; the runner then runs straight through the first bricks.
    host::Vec2 middle = World().ScreenSize() * 0.5f;
    World().PushPointer({host::PointerAction::Down, middle});
    Frames(1);
    World().PushPointer({host::PointerAction::Up, middle});
    Seconds(4.0f);
    ASSERT_GT(pickups, 0) << "the runner picked up nothing";

    int inFlight = 0;
    World().ForEachLiveNode(
        [&](host::Node& node) { inFlight += node.GetComponent<PickupPopup>() != nullptr; });
    EXPECT_EQ(counter.Caught() + inFlight, pickups) << "one +1 per pickup, caught or on its way";
    EXPECT_GT(counter.Caught(), 0);
}
