// The camera director in the house test build: the cut or the intro flight at level load, and
// the switch to the build camera at the finish zone.
#include "game/camera/CameraController.h"
#include "host/camera/CameraBrain.h"
#include "host/camera/VirtualCamera.h"
#include "tests/game/house/HouseFixture.h"

namespace {

// One sample taken after a frame has run. The tutorials value is the fixture's running total at
// that moment, not the number raised in that frame.
struct Frame {
    double time;
    float observerX;
    int playerPriority;
    int tutorials;
};

}  // namespace

class CameraControllerTest : public HouseFixture {
protected:
    // Notes the clock once the level is up, so that delays can be measured from the load.
    void StartHost() {
        HouseFixture::StartHost();
        loadTime = World().GetClock().time;
    }

    // A listener that subscribes in its own level-loaded handler before the director's runs.
    void OnLoaded() override {
        CameraController::Instance()->ShowTutorial.Add([this] {
            ++tutorials;
            if (tutorialTime < 0.0) tutorialTime = World().GetClock().time;
        });
    }

    // The named node must carry a VirtualCamera, since the pointer is dereferenced directly.
    host::VirtualCamera& Cam(const std::string& name) {
        return *NodeNamed(name).GetComponent<host::VirtualCamera>();
    }
    CameraController& Director() { return *NodeNamed("Director").GetComponent<CameraController>(); }
    host::CameraBrain& Brain() {
        return *NodeNamed("Main Camera").GetComponent<host::CameraBrain>();
    }

    // Samples after each frame, so entry i shows the state i + 1 frames after the call.
    std::vector<Frame> Record(int frames) {
        std::vector<Frame> out;
        for (int i = 0; i < frames; ++i) {
            host->RunFrame();
            out.push_back({World().GetClock().time, NodeNamed("Observer Camera").Position().x,
                           Cam("Player Camera").Priority(), tutorials});
        }
        return out;
    }

    int tutorials = 0;
    // Negative means not raised yet; only the first raise sets it, while the counter takes every
    // one.
    double tutorialTime = -1.0;
    double loadTime = 0.0;
};

TEST_F(CameraControllerTest, NothingBuiltCutsToTheRunnerAndAllowsControlAtOnce) {
    // Two saves must both lead to the cut: one with no entries and one with three entries set.
    for (const std::vector<bool>& saved :
         {std::vector<bool>{}, std::vector<bool>{true, true, true}}) {
        SaveProgress(0, 0, saved);
        StartHost();
        EXPECT_EQ(tutorials, 1) << "raised inside the level-loaded event";
        // The fixture outlives the pass, so without this the second save would count 2.
        tutorials = 0;
        EXPECT_EQ(Brain().defaultBlendTime, 0.0f) << saved.size();
        EXPECT_EQ(Cam("Player Camera").Priority(), 2);
        EXPECT_EQ(Cam("Observer Camera").Priority(), 1);
        EXPECT_TRUE(Director().isPlayerCanControll);
        // The priorities are set at load, but the main camera is checked after one frame; with a
        // blend time of 0 it must already be in place.
        host->RunFrames(1);
        EXPECT_EQ(Brain().ActiveCamera(), &Cam("Player Camera"));
        EXPECT_EQ(NodeNamed("Main Camera").Position(), host::Vec3(100, 10, 0)) << "a cut";
    }
}

TEST_F(CameraControllerTest, TheIntroFliesTheObserverAlongThePathThenShowsTheTutorial) {
    // Five filled slots at 0.04 s each give the 0.2 s wait checked below.
    SaveProgress(0, 0, Filled(5));
    StartHost();
    EXPECT_FALSE(Director().isPlayerCanControll);
    // 200 frames are about 3.3 s, enough for the 0.2 s wait, the 1.9 s flight and the 0.1 s before
    // the tutorial.
    std::vector<Frame> frames = Record(200);

    // The observer stands at x = 0 until the flight starts, so the first other value marks the
    // first moving frame.
    std::size_t firstMove = 0;
    while (firstMove < frames.size() && frames[firstMove].observerX == 0.0f) ++firstMove;
    ASSERT_LT(firstMove, frames.size()) << "the observer never moved";
    EXPECT_NEAR(frames[firstMove].time - loadTime, 0.2f + 1.0f / 60.0f, 0.02f)
        << "0.04 s per filled slot before the flight, moving from the next frame";

    // The runner camera reaching priority 2 marks the end of the flight.
    std::size_t switched = firstMove;
    while (switched < frames.size() && frames[switched].playerPriority != 2) ++switched;
    ASSERT_LT(switched, frames.size());
    // 1.9 s at 60 frames a second is 114 frames; the + 1 counts both the first moving frame and
    // the switching one.
    EXPECT_NEAR(static_cast<int>(switched - firstMove) + 1, 114, 1)
        << "0.95 × 2 s at 60 frames a second";
    // The first frame of the flight steps twice (once when the wait ends, once at the frame's
    // end), so progress 0.5 (60 steps of 1/120) is reached 58 frames later.
    EXPECT_NEAR(frames[firstMove + 58].observerX, 50.25f, 0.05f)
        << "at progress 0.5 on a path 100 long: 0.5 + 99.5 × 0.5";
    EXPECT_NEAR(frames[switched].observerX, 100.0f, 0.01f) << "ends on the runner camera's spot";
    // Control passes to the runner camera first, and the tutorial follows about 0.1 s later.
    EXPECT_EQ(frames[switched].tutorials, 0);
    EXPECT_NEAR(tutorialTime - frames[switched].time, 0.1f, 0.02f);
    EXPECT_EQ(frames.back().tutorials, 1);
    EXPECT_TRUE(Director().isPlayerCanControll);
}

TEST_F(CameraControllerTest, OnlyTheRunnerInTheFinishZoneSwitchesToTheBuildCamera) {
    StartHost();
    host::Vec3 zone = NodeNamed("Director").Position();
    // The brick goes in first, while the build camera is still at priority 0; after the runner's
    // turn the switch would already have happened.
    LooseBrick('A').GetNode().SetPosition(zone);
    host->RunFrames(3);
    EXPECT_EQ(Cam("Build Camera").Priority(), 0) << "a brick changes nothing";
    EXPECT_EQ(Brain().defaultBlendTime, 0.0f);

    Runner().SetPosition(zone);
    host->RunFrames(2);
    EXPECT_EQ(Cam("Build Camera").Priority(), 2);
    EXPECT_EQ(Cam("Player Camera").Priority(), 1);
    // The blend time rises from 0 to 1, so this change glides where the one at level load cuts.
    EXPECT_EQ(Brain().defaultBlendTime, 1.0f);
    EXPECT_TRUE(Brain().IsBlending());
    // With the two frames above this makes 63, just over the 60 that one second takes.
    host->RunFrames(61);
    EXPECT_FALSE(Brain().IsBlending()) << "a one-second blend";
    EXPECT_EQ(NodeNamed("Main Camera").Position(), NodeNamed("Build Camera").Position());
}

// However long the flight's last frame (up to a quarter second), the observer stops on the
// runner camera's spot instead of wrapping round to the start of the path.
TEST_F(CameraControllerTest, TheIntroEndsOnTheRunnerCameraAtEveryFrameTime) {
    for (float frame : {1.0f / 60.0f, 0.05f, 0.08f, 0.1f, 0.15f, 0.2f, 0.25f}) {
        frameSeconds = frame;
        SaveProgress(0, 0, Filled(5));
        StartHost();
        // Four seconds leave room for the wait and the flight even at the longest frame time.
        ASSERT_TRUE(
            host->RunUntil([&] { return Cam("Player Camera").Priority() == 2; }, FramesIn(4.0f)))
            << frame;
        // Compares whole positions, so a drift off the path on any axis fails too.
        EXPECT_NEAR(glm::distance(NodeNamed("Observer Camera").Position(),
                                  NodeNamed("Player Camera").Position()),
                    0.0f, 0.01f)
            << "frame time " << frame;
    }
}
