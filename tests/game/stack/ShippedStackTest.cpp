// The stack of the shipped levels with the real brick template: bricks keep their shape through
// pickup pulses, throws and the column; the stack and the column lie where their layouts say,
// standing and running; every carried brick reaches the column in every arrangement.
#include "tests/game/stack/ShippedLevelFixture.h"

#include "app/Autoplay.h"
#include "game/control/Movement.h"
#include "game/flow/GameC.h"

namespace {

struct Arrangement {
    int buildIndex;  // the first block's levels use the four arrangements in turn
    TypeOfPlace place;
    const char* name;
};

const Arrangement kArrangements[] = {
    {1, TypeOfPlace::VericalPlace, "VericalPlace"},
    {2, TypeOfPlace::HorizontalPlace, "HorizontalPlace"},
    {3, TypeOfPlace::PyramidalVericalPlace, "PyramidalVericalPlace"},
    {4, TypeOfPlace::PyramidalHorizontalPlace, "PyramidalHorizontalPlace"},
};

constexpr float kPlaceTolerance = 0.02f;  // metres

}  // namespace

class ShippedStack : public ShippedLevelFixture {
protected:
    /// Largest difference between any active brick's scale and the template's, so far.
    void CheckShapes() {
        host::Vec3 expected = TemplateScale();
        for (Brick* brick : InLevel<Brick>())
            if (brick->GetNode().ActiveInHierarchy())
                worstScale =
                    std::max(worstScale, Distance(brick->GetNode().LocalScale(), expected));
    }

    /// Every listed brick at its place in the layout, from the start place now.
    void ExpectStackLayout(TypeOfPlace place) {
        host::Vec3 start = StartPlace();
        const auto& bricks = Stack().Bricks();
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            host::Vec3 expected = start + StackOffset(place, static_cast<int>(i));
            EXPECT_LT(Distance(bricks[i]->GetNode().Position(), expected), kPlaceTolerance)
                << "brick " << i;
        }
    }

    /// Every brick of the column at its place, from the column's node.
    void ExpectColumnLayout() {
        host::Vec3 origin = Column().GetNode().Position();
        const auto& bricks = Column().Bricks();
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            host::Vec3 expected = origin + ColumnOffset(static_cast<int>(i));
            EXPECT_LT(Distance(bricks[i]->GetNode().Position(), expected), kPlaceTolerance)
                << "column brick " << i;
        }
    }

    /// Puts the finish zone `ahead` metres in front of the stack's farthest brick.
    void ZoneAhead(float ahead) {
        float front = StartPlace().z;
        for (const auto& brick : Stack().Bricks())
            front = std::max(front, brick->GetNode().Position().z);
        host::Vec3 zone = Zone().Position();
        Zone().SetPosition({zone.x, zone.y, front + ahead});
    }

    float worstScale = 0.0f;
};

TEST_F(ShippedStack, BricksKeepTheirShapeThroughPickupThrowRepickupAndColumn) {
    Load(1);
    std::vector<Brick*> bricks = KeepBricks(4);
    auto check = [this] { CheckShapes(); };
    for (Brick* brick : bricks) {
        Collect(*brick);
        Run(0.1f, check);  // the pickup pulse runs
    }
    Stack().JumpBrick(*bricks[1]);  // bricks 3, 2 and 1 are thrown
    ASSERT_EQ(Stack().QuantityBricks(), 1);
    Run(1.0f, check);
    for (int i = 1; i < 4; ++i) {
        ASSERT_FALSE(bricks[i]->isPickUp) << "the throw is over";
        Collect(*bricks[i]);
    }
    Run(0.5f, check);
    ExpectStackLayout(TypeOfPlace::VericalPlace);

    StartRun();
    Run(0.5f, check);
    ZoneAhead(5.0f);
    Run(2.0f, check);
    ASSERT_EQ(Column().QuantityBricks(), 4);
    ExpectColumnLayout();
    EXPECT_LT(worstScale, 1e-5f) << "a brick's scale left the template's";
}

TEST_F(ShippedStack, StandingAndRunningStacksFollowTheirLayout) {
    for (const Arrangement& arrangement : kArrangements) {
        for (bool running : {false, true}) {
            SCOPED_TRACE(std::string(arrangement.name) + (running ? ", running" : ", standing"));
            Load(arrangement.buildIndex);
            ASSERT_EQ(Stack().MethodPlace(), arrangement.place);
            std::vector<Brick*> bricks = KeepBricks(9);
            if (running) {
                StartRun();
                Run(1.0f);  // up to cruising speed
            }
            for (Brick* brick : bricks) Collect(*brick);
            Run(0.5f);
            ASSERT_EQ(Stack().QuantityBricks(), 9);
            ExpectStackLayout(arrangement.place);
        }
    }
}

TEST_F(ShippedStack, EveryCarriedBrickIsLaidIntoTheColumnInEveryArrangement) {
    for (const Arrangement& arrangement : kArrangements) {
        SCOPED_TRACE(arrangement.name);
        Load(arrangement.buildIndex);
        std::vector<Brick*> bricks = KeepBricks(15);
        for (Brick* brick : bricks) Collect(*brick);
        StartRun();
        Run(1.0f);
        ZoneAhead(3.0f);
        Run(3.0f);
        EXPECT_EQ(Column().QuantityBricks(), 15);
        ExpectColumnLayout();
        for (Brick* brick : bricks) EXPECT_TRUE(brick->isFinish) << brick->GetNode().name;
    }
}

TEST_F(ShippedStack, AHitBehindTheColumnLeavesTheLaidBricksInIt) {
    // A long stack reaches the zone while its rear still passes obstacles.
    Load(1);
    for (Brick* brick : KeepBricks(8)) Collect(*brick);
    StartRun();
    Run(1.0f);
    ZoneAhead(2.0f);
    for (int i = 0; i < 120 && Column().QuantityBricks() < 3; ++i) game->RunFrames(1);
    ASSERT_GE(Column().QuantityBricks(), 3);
    ASSERT_LT(Column().QuantityBricks(), 8);
    Stack().JumpBrick(*Stack().Bricks().front());
    Run(1.0f);
    ExpectColumnLayout();
    for (const auto& laid : Column().Bricks()) {
        EXPECT_TRUE(Stack().Contains(*laid)) << "laid bricks stay listed for the finish";
        EXPECT_TRUE(laid->isPickUp);
    }
}

TEST(ShippedColumn, TheBotLaysLevel10sColumnAtItsNode) {
    // Obstacles near the finish once threw bricks into the zone mid-throw: they were laid in,
    // carried off again by their throw, and the rest of the column was built on them.
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    options.seed = 1;
    host::Host game(options);
    game.GetPrefs().SetString("Data",
                              R"({"Game":{"Level":{"value":9},"CurrentLevel":{"value":1},)"
                              R"("MinLevelOffset":{"value":8},"MaxLevelOffset":{"value":12},)"
                              R"("CurrentHouse":{"value":2},"House":{"value":[]}}})");
    game.Start();
    Autoplay bot(game.GetWorld());
    bool driven = false, crossed = false;
    for (int frame = 0; frame < 60 * 120 && !crossed; ++frame) {
        bot.BeforeFrame();
        game.RunFrame();
        auto* movement =
            Inventory::Exists() ? Inventory::Instance()->GetComponent<Movement>() : nullptr;
        bool now = movement && movement->IsPlayerControll();
        crossed = driven && !now;  // control ends at the finish line
        driven = driven || now;
    }
    ASSERT_TRUE(crossed) << "the runner did not reach the finish line";
    host::Scene* level = game.GetWorld().LoadedScene(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->buildIndex, 10);
    ColumnBricks* column = nullptr;
    for (int i = 0; i < level->RootCount() && !column; ++i)
        column = level->Root(i)->GetComponentInChildren<ColumnBricks>(true);
    ASSERT_NE(column, nullptr);
    EXPECT_GT(column->QuantityBricks(), 10);
    EXPECT_EQ(column->QuantityBricks(), Inventory::Instance()->QuantityBricks())
        << "every brick carried to the line was laid in";
    host::Vec3 origin = column->GetNode().Position();
    const auto& bricks = column->Bricks();
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        host::Vec3 expected = origin + ShippedLevelFixture::ColumnOffset(static_cast<int>(i));
        EXPECT_LT(glm::distance(bricks[i]->GetNode().Position(), expected), 0.02f) << i;
    }
}
