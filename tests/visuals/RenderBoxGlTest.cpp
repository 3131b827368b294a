// The gift stage rendered into its texture and shown by a raw image in the same frame, drawn with
// GL in a hidden window. ctest runs it under a virtual X server.
#include "platform/render/RenderFixture.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlUIRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "visuals/GiftRenderBox.h"

using namespace Platform;

namespace {

const glm::vec4 STAGE_BACKGROUND{0.0f, 0.0f, 1.0f, 1.0f};
const glm::vec4 SCREEN_BACKGROUND{0.0f, 1.0f, 0.0f, 1.0f};

bool Reddish(glm::vec4 c) {
    return c.r > 0.3f && c.r > 2.0f * c.g && c.r > 2.0f * c.b;
}

/// A gift stage far below a green main view, and a raw image in the middle of the screen.
class RenderBoxGl : public Testing::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        ui = engine->AddSystem<UI::UISystem>();
        gl = engine->AddSystem<GlRenderSystem>(WindowSettings{.VSync = false, .Hidden = true});
        ASSERT_TRUE(gl->Ok()) << gl->Error();
        ui->SetRenderer(std::make_unique<UI::GlUIRenderer>());

        AddCamera({0, 0, -5}, {0, 0, 0})->BackgroundColour = SCREEN_BACKGROUND;
        AddSun(glm::normalize(glm::vec3(0.3f, -1.0f, 1.0f)));

        GameObject* stage = GameObject::Create("GiftRenderBox");
        stage->SetActive(false); // fields first, then Awake
        stage->GetTransform().SetPosition({0, -2000, 0});
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetParent(&stage->GetTransform(), false);
        eye->GetTransform().SetLocalPosition({0, 0, -4});
        Camera* camera = eye->AddComponent<Camera>();
        camera->BackgroundColour = STAGE_BACKGROUND;
        GameObject* point = GameObject::Create("SpawnPoint");
        point->GetTransform().SetParent(&stage->GetTransform(), false);
        box = stage->AddComponent<GiftRenderBox>();
        box->_camera = camera;
        box->_spawnPoint = point;
        stage->SetActive(true);

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* picture = GameObject::Create("Preview");
        picture->GetTransform().SetParent(&canvas->GetTransform(), false);
        UI::RectTransform::Require(*picture).SizeDelta = {300, 300};
        image = picture->AddComponent<UI::RawImage>();
        // The box outlives the image here, as the services scene outlives every screen.
        image->Texture = std::shared_ptr<Texture>(std::shared_ptr<Texture>(), box->Texture());
    }

    void TearDown() override {
        // The UI's GL objects go while the window's context still exists.
        if (ui != nullptr) {
            ui->SetRenderer(nullptr);
        }
        RenderScene::TearDown();
    }

    GiftRenderBox* box = nullptr;
    UI::RawImage* image = nullptr;
    UI::UISystem* ui = nullptr;
    GlRenderSystem* gl = nullptr;
};

} // namespace

TEST_F(RenderBoxGl, TheStagedPrizeIsInTheTextureAndOnScreenInTheFirstFrame) {
    MeshRenderer* prize = AddShape("sphere", {0, 0, 0}, {1, 0, 0, 1}, glm::vec3(2.0f));
    box->Setup(&prize->GetGameObject());
    box->SetActive(true);
    engine->RunFrames(1);

    auto texture = gl->ReadPixels(box->Texture());
    ASSERT_TRUE(texture.has_value());
    const int size = texture->Width;
    EXPECT_EQ(size, 256);
    EXPECT_TRUE(Reddish(texture->Average(size / 2 - 4, size / 2 - 4, 8, 8))) << "the prize in the middle";
    EXPECT_GT(texture->Average(0, 0, 8, 8).b, 0.9f) << "the stage's own background at the corner";

    auto screen = gl->ReadPixels();
    ASSERT_TRUE(screen.has_value());
    const glm::vec4 middle = screen->Average(Screen::Width() / 2 - 4, Screen::Height() / 2 - 4, 8, 8);
    EXPECT_TRUE(Reddish(middle)) << "the raw image shows the texture, not white: " << middle.r << " "
                                 << middle.g << " " << middle.b;
    EXPECT_GT(screen->Average(4, 4, 8, 8).g, 0.9f) << "the main view around it";
}
