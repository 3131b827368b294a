/*
 * Tests the camera's coordinate conversions, the choice of the main camera and what the renderer
 * without graphics output still works out. The fixture supplies the engine and the helpers that
 * add cameras and shapes. Conversions are checked directly on the camera, while visibility needs a
 * rendered frame first, because the flags and counters are read after it.
 */
#include "RenderFixture.h"

#include "platform/render/RenderSystem.h"

using namespace Platform;

namespace {

using CameraTest = Testing::RenderScene;

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* camera = AddCamera({1, 5, -8}, {0, 0, 0});
    for (bool orthographic : {false, true}) {
        camera->Orthographic = orthographic;
        for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 3), glm::vec3(-1.5f, 2, -2)}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            const glm::vec3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f) << orthographic;
            // Only the pixel is passed on, without the depth, so the ray must run through every
            // point behind that pixel.
            const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
            const glm::vec3 toWorld = world - ray.Origin;
            // A zero cross product means the point lies on the ray's line; the dot product below
            // rules out the side behind its origin.
            EXPECT_NEAR(glm::length(glm::cross(ray.Direction, toWorld)), 0.0f, 1e-3f) << orthographic;
            EXPECT_GT(glm::dot(ray.Direction, toWorld), 0.0f);
        }
    }
}

TEST_F(CameraTest, PixelsStartBottomLeftAndRightIsPlusX) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    // The looked-at point lands in the middle of a 540 by 960 picture, and z is its distance from
    // the camera.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 270.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).y, 480.0f, 1e-3f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).z, 10.0f, 1e-3f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, 270.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 480.0f);
    // A viewport on the right half shifts the pixels with it.
    camera->Rect = {0.5f, 0, 0.5f, 1};
    // The right half begins at 270 and is 270 wide, so its centre is 270 + 135 = 405.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 405.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* other = AddCamera({0, 0, -1}, {0, 0, 0}, "Other");
    // Added first and left enabled, so it would win if Main ignored the tag.
    other->GetGameObject().SetTag("Untagged");
    Camera* main = AddCamera({0, 0, -1}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), main);
    main->SetEnabled(false);
    // With the tagged camera disabled there is no fallback to the other one.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, NullRendererCullsByLayerAndFrustum) {
    engine->AddSystem<NullRenderSystem>();
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    MeshRenderer* seen = AddShape("sphere", {0, 0, 0}, glm::vec4(1));
    // The camera stands at z = -10 and looks towards +z, so this sphere is behind it.
    MeshRenderer* behind = AddShape("sphere", {0, 0, -20}, glm::vec4(1));
    MeshRenderer* hiddenLayer = AddShape("sphere", {1, 0, 0}, glm::vec4(1));
    hiddenLayer->GetGameObject().SetLayer(3);
    // Clears bit 3 alone, leaving the other layers visible. The sphere on that layer is inside the
    // view, so only the mask can hide it.
    camera->CullingMask = ~(1u << 3);
    engine->RunFrames(1);
    EXPECT_TRUE(seen->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_FALSE(hiddenLayer->IsVisible());
    EXPECT_EQ(RenderSystem::Current()->Stats().Visible, 1);
    // Culling still runs and counts, but nothing is drawn.
    EXPECT_EQ(RenderSystem::Current()->Stats().DrawCalls, 0);
    EXPECT_FALSE(RenderSystem::Current()->Screenshot("/tmp/never.png").Ok());
}

} // namespace
