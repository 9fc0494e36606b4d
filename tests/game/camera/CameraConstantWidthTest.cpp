#include <gtest/gtest.h>

#include "HostFixture.h"
#include "camera/CameraConstantWidth.h"
#include "host/graphics/Camera.h"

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
