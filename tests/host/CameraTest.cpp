#include <gtest/gtest.h>

#include "host/graphics/Camera.h"
#include "host/graphics/Mesh.h"
#include "tests/HostFixture.h"

using namespace host;

using CameraTest = HostFixture;

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Node* node = MakeNode("cam");
    node->tag = "MainCamera";
    node->SetPosition({0, 5, -10});
    node->SetEulerAngles({20, 10, 0});
    auto* camera = node->AddComponent<Camera>();
    world.SetScreenSize({1080, 1920});
    ASSERT_EQ(Camera::Main(), camera);

    Vec3 centre = camera->ScreenToWorldPoint({540, 960, 4});
    EXPECT_NEAR(glm::distance(centre, node->Position() + node->Forward() * 4.0f), 0.0f, 1e-4f);
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        Vec3 world = camera->ScreenToWorldPoint({100, 1500, 7});
        Vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(back, Vec3(100, 1500, 7)), 0.0f, 1e-2f);
    }
}

TEST_F(CameraTest, RendererBoundsFollowTheTransform) {
    Node* node = MakeNode("box");
    node->AddComponent<MeshFilter>()->mesh = MeshKind::Capsule;
    auto* renderer = node->AddComponent<MeshRenderer>();
    node->SetPosition({1, 2, 3});
    node->SetLocalScale({2, 1, 1});
    Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(glm::distance(bounds.center, Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bounds.size, Vec3(2, 2, 1)), 0.0f, 1e-5f);
}
