#include <gtest/gtest.h>

#include <filesystem>

#include "game/camera/CameraConstantWidth.h"
#include "host/app/Host.h"
#include "host/graphics/Camera.h"
#include "tests/HostFixture.h"

class CameraConstantWidthTest : public HostFixture {
protected:
    /// A camera designed for 720 × 1280, shown on a screen of aspect 0.45.
    host::Camera& ShowAtNarrowAspect(bool orthographic, float widthOrHeight) {
        host::Node* node = MakeNode("Main Camera");
        node->tag = "MainCamera";
        auto* camera = node->AddComponent<host::Camera>();
        camera->orthographic = orthographic;
        camera->fieldOfView = 60.0f;
        camera->orthographicSize = 5.0f;
        node->AddComponent<CameraConstantWidth>()->widthOrHeight = widthOrHeight;
        world.SetScreenSize({450.0f, 1000.0f});
        Frames(1);
        return *camera;
    }
};

TEST_F(CameraConstantWidthTest, TheDesignsVerticalFieldOfViewTurnsIntoItsHorizontalOne) {
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(60.0f, 1280.0f / 720.0f), 35.98f, 0.01f);
    EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(35.98f, 720.0f / 1280.0f), 60.0f, 0.01f);
}

TEST_F(CameraConstantWidthTest, PerspectiveKeepsTheWidthTheHeightOrABlend) {
    struct Case {
        float widthOrHeight, fieldOfView;
    } cases[] = {{0.0f, 71.6f}, {1.0f, 60.0f}, {0.5f, 65.8f}};
    for (const Case& c : cases) {
        host::Camera& camera = ShowAtNarrowAspect(false, c.widthOrHeight);
        EXPECT_NEAR(camera.fieldOfView, c.fieldOfView, 0.05f) << c.widthOrHeight;
        camera.GetNode().SetActive(false);
        camera.GetNode().tag = "Untagged";
    }
}

TEST_F(CameraConstantWidthTest, OrthographicSizeGrowsOnANarrowerScreenAndFollowsResizes) {
    host::Camera& camera = ShowAtNarrowAspect(true, 0.0f);
    EXPECT_NEAR(camera.orthographicSize, 6.25f, 1e-4f);
    world.SetScreenSize({720.0f, 1280.0f});
    Frames(1);
    EXPECT_NEAR(camera.orthographicSize, 5.0f, 1e-4f);
}

// The game's own main camera, whose brain shows the level's virtual cameras: on every screen
// shape the keeper's field of view is the one shown, through the intro and the run.
TEST(CameraConstantWidthInGame, WinsOverTheVirtualCamerasLensOnEveryScreenShape) {
    const float designHorizontal = CameraConstantWidth::CalcVerticalFov(60.0f, 1280.0f / 720.0f);
    struct Case {
        host::Vec2 screen;
        float fieldOfView;
    } cases[] = {{{720, 1280}, 60.0f},
                 {{1080, 2400}, 71.64f},
                 {{900, 1200}, CameraConstantWidth::CalcVerticalFov(designHorizontal, 0.75f)},
                 // landscape: framed as a square screen, so the view is wider, not shorter
                 {{1280, 720}, CameraConstantWidth::CalcVerticalFov(designHorizontal, 1.0f)}};
    for (const Case& c : cases) {
        host::HostOptions options;
        options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
        options.screen = c.screen;
        host::Host game(options);
        game.Start();
        for (int frame = 0; frame < 120; ++frame) {
            game.RunFrame();
            host::Camera* camera = host::Camera::Main();
            ASSERT_NE(camera, nullptr);
            if (frame < 2) continue;  // the keeper starts in the first frame
            ASSERT_NEAR(camera->fieldOfView, c.fieldOfView, 0.01f)
                << c.screen.x << " x " << c.screen.y << ", frame " << frame;
        }
    }
}
