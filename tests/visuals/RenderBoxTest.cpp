/*
 * Exercises the shop stage without a GPU by asking the null renderer whether the staged sphere was
 * seen. The fixture wires the camera, the mount point and the look-at point into the box before
 * activating the stage, mounts the sphere and runs one frame. Activating the stage object only
 * wakes the box; rendering and the drift of the look-at point begin with the box's own SetActive,
 * which the tests toggle.
 */
#include "platform/render/RenderFixture.h"

#include "frame/Services.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "visuals/ShopRenderBox.h"

using namespace Platform;

namespace {

/// The shop stage headless, with a shape on it that the null renderer marks when the stage camera sees it.
class ShopRenderBoxTest : public Testing::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        engine->AddSystem<NullRenderSystem>();
        GameObject* stage = GameObject::Create("ShopRenderBox");
        stage->SetActive(false); // fields first, then Awake
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetParent(&stage->GetTransform(), false);
        eye->GetTransform().SetLocalPosition({0, 1, -4});
        point = GameObject::Create("Point");
        point->GetTransform().SetParent(&stage->GetTransform(), false);
        // At the eye's height and 4 units along z from it, so a mounted object lies straight ahead
        // of the camera.
        point->GetTransform().SetLocalPosition({0, 1, 0});
        look = GameObject::Create("LookAtPoint");
        look->GetTransform().SetParent(&stage->GetTransform(), false);
        look->GetTransform().SetLocalPosition({0, 2, -4});
        box = stage->AddComponent<ShopRenderBox>();
        box->_camera = eye->AddComponent<Camera>();
        box->_point = point;
        box->_sausageLookAtPoint = look;
        stage->SetActive(true);
        staged = AddShape("sphere", {0, 0, 0}, {1, 0, 0, 1});
        // Mounting moves the sphere to the point, so the origin it was created at does not matter.
        box->SetObject(&staged->GetGameObject());
        engine->RunFrames(1);
    }
    /// Whether the stage camera drew the staged shape in the next frames (a mark lasts one frame more).
    bool DrawsTheStage() {
        // After a deactivation the first frame can still carry the old mark; the second gives the
        // current answer.
        engine->RunFrames(2);
        return staged->IsVisible();
    }
    glm::vec3 Look() const { return look->GetTransform().Position(); }

    ShopRenderBox* box = nullptr;
    GameObject* point = nullptr;
    GameObject* look = nullptr;
    MeshRenderer* staged = nullptr;
};

} // namespace

TEST_F(ShopRenderBoxTest, RegistersAndRendersOnlyWhileActive) {
    EXPECT_EQ(Services::ShopRenderBox(), box);
    ASSERT_NE(box->Texture(), nullptr);
    EXPECT_EQ(box->Texture()->Width(), 256);
    EXPECT_FALSE(DrawsTheStage()) << "the stage camera never draws by itself";
    box->SetActive(true);
    EXPECT_TRUE(DrawsTheStage());
    box->SetActive(false);
    EXPECT_FALSE(DrawsTheStage());
}

TEST_F(ShopRenderBoxTest, TheEyesDriftWhileActiveAndStartOverAtEachActivation) {
    // Taken before activation, as the drift moves this same transform.
    const glm::vec3 start = Look();
    box->SetActive(true);
    engine->RunFrames(60);
    const glm::vec3 drifted = Look();
    EXPECT_GT(glm::distance(drifted, start), 1.0f);
    EXPECT_NEAR(drifted.z, start.z, 1e-3f) << "the drift stays in the view plane";
    EXPECT_LE(glm::distance(drifted, start), 10.0f * 1.5f) << "ten units out, with the elastic overshoot";

    box->SetActive(false);
    engine->RunFrames(2); // the running tween settles
    const glm::vec3 stopped = Look();
    // Long enough for a drift step that was already scheduled to come due. It must find the box
    // inactive and neither move the point nor schedule another step.
    engine->RunFrames(400);
    EXPECT_EQ(Look(), stopped) << "the pending drift step ends its chain";

    box->SetActive(true);
    // No frame runs after the activation, so the point has to be put back within SetActive itself,
    // and exactly.
    EXPECT_EQ(Look(), start);
}

TEST_F(ShopRenderBoxTest, ClearRemovesEveryMountedObject) {
    for (const char* name : {"A", "B", "C"}) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition({5, 5, 5});
        box->SetObject(object);
        EXPECT_EQ(object->GetTransform().Position(), box->Point());
    }
    // The three objects plus the sphere mounted in SetUp make 4, which shows that SetObject adds
    // to the mounted objects and does not replace them.
    ASSERT_EQ(point->GetTransform().ChildCount(), 4);
    box->Clear();
    engine->RunFrames(1);
    EXPECT_EQ(point->GetTransform().ChildCount(), 0);
}
