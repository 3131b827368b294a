/*
 * Tests how a level is dressed for its location: recoloured materials, colour grade, sky, flat
 * backdrop, boss effect and the handover to a 3D backdrop. The fixture adds a levels service with
 * at most one event to the camera fixture, and tests set the location on the fake game before a
 * controller wakes. Some effects appear on waking and others only after frames run, so the frame
 * counts matter. The controller's static instance and the shader keyword outlive a test's objects,
 * so the fixture resets them. The last tests check the grade tables directly.
 */
#include "CameraFixture.h"

#include "frame/ILevelsService.h"
#include "persistence/RemoteConfig.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "play/LevelEvent.h"
#include "play/LevelsData.h"
#include "visuals/ColorSchemesController.h"
#include "visuals/LUTAsset.h"

using namespace Platform;

namespace {

/// A level order with at most one event, at one level.
class OneEventLevels final : public ILevelsService {
public:
    std::optional<LevelEvent> Event;
    int GetLevelIndex(int index, int&, int&) override { return index; }
    [[nodiscard]] bool CanShowOffer(int) const override { return false; }
    [[nodiscard]] bool CanShowFortuce(int) const override { return false; }
    [[nodiscard]] bool CanShowKey(int) const override { return false; }
    [[nodiscard]] const LevelsData& Data() const override { return _data; }
    void LoadData() override {}
    // Answers only for the event's own level, so a boss event has to carry the level the game is
    // on to be found.
    [[nodiscard]] std::optional<LevelEvent> GetEventByLevel(int level) const override {
        return Event && Event->Level == level ? Event : std::nullopt;
    }
    [[nodiscard]] std::optional<std::vector<LevelEvent>> GetEventsByType(LevelEventType) const override {
        return std::nullopt;
    }

private:
    LevelsData _data;
};

class ColorSchemesTest : public Testing::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        Services::Register<ILevelsService>(&levels);
        // The instance is static; one left by an earlier test could make the next controller act
        // as a level loaded over a backdrop.
        ColorSchemesController::instance = nullptr;
    }
    void TearDown() override {
        // The keyword is global shader state that a controller can switch on, so it is switched
        // off here for the tests that follow.
        Shader::DisableKeyword("USE_LUT");
        // The service goes before the base TearDown, which destroys the engine and clears the
        // other services.
        Services::Unregister<ILevelsService>(&levels);
        CameraTest::TearDown();
    }

    // Builds a box whose material slots follow the order of the names, so a slot number in a test
    // is a position in that list. An empty name leaves a slot without a material.
    MeshRenderer* Shape(const std::string& name, const std::vector<std::string>& materials) {
        auto* renderer = GameObject::Create(name)->AddComponent<MeshRenderer>();
        EXPECT_TRUE(renderer->SetMesh("box"));
        for (const std::string& material : materials) {
            renderer->Materials.push_back(material.empty() ? nullptr : Material::Load(material).Value());
        }
        return renderer;
    }
    /// A level's controller with its flat dressing; it starts on the next frame.
    ColorSchemesController* Controller(bool ofBackdrop = false, GameObject* cameras = nullptr) {
        auto* object = GameObject::Create(ofBackdrop ? "Backdrop dressing" : "Level dressing");
        // Made inactive so its fields are set before it wakes, as a scene file sets them.
        object->SetActive(false);
        auto* controller = object->AddComponent<ColorSchemesController>();
        controller->_location2DObjects = GameObject::Create("2D");
        controller->_location3DObjects = GameObject::Create("3D");
        controller->Cameras3D = cameras;
        controller->IsLoadedByColorScheme = ofBackdrop;
        // The controller wakes inside this call, with its fields already set. Its waking effects
        // can therefore be checked before any frame has run.
        object->SetActive(true);
        return controller;
    }
    // Reads the override on one material slot, not the material's own colour. A property that was
    // never overridden comes back as -1 in each component, so it shows up as a mismatch against a
    // real colour.
    static glm::vec4 Colour(const MeshRenderer& renderer, int slot, const char* property) {
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block, slot);
        return block.GetColour(property).value_or(glm::vec4(-1.0f));
    }

    OneEventLevels levels;
};

// For each location, the slots holding standard materials must carry the colours of the same-named
// material in the scheme's folder: in the Bedroom, "kitchen/wood" takes those of "Blue/wood". The
// colours go into per-renderer property blocks, so shared materials stay as loaded.
TEST_F(ColorSchemesTest, EachLocationGivesTheStandardMaterialsItsSchemesColoursPerRenderer) {
    struct Case {
        LocationType location;
        const char* folder;
    };
    for (auto [location, folder] : {Case{LocationType::Kitchen, "Light"},
                                    {LocationType::Bedroom, "Blue"},
                                    {LocationType::Garage, "Biege"},
                                    {LocationType::Kidsroom, "Purple"}}) {
        game.CurrentLocation = location;
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag(Camera::MAIN_CAMERA_TAG);
        // Kept before the first frame, because the controller replaces the sky colour during it.
        const glm::vec4 defaultSky = camera->AddComponent<Camera>()->SkyTopColour;
        // The levels name the standard materials by their own folder.
        auto* table = Shape("Table", {"kitchen/wood"});
        // Mixes a material outside the standard set in slot 0 with a standard one in slot 1, to
        // show that slots are judged one by one.
        auto* fork = Shape("Fork", {"sausage/skin", "kitchen/steel"});
        auto* controller = Controller();
        Frames(1);
        for (const char* property : {"_ColorMain", "_MidColor", "_SpecColor"}) {
            const std::string wood = std::string(folder) + "/wood", steel = std::string(folder) + "/steel";
            EXPECT_EQ(Colour(*table, 0, property), Material::Load(wood).Value()->GetColour(property))
                << folder << property;
            EXPECT_EQ(Colour(*fork, 1, property), Material::Load(steel).Value()->GetColour(property))
                << folder << property;
        }
        MaterialPropertyBlock skin;
        fork->GetPropertyBlock(skin, 0);
        EXPECT_TRUE(skin.IsEmpty()) << "a material outside the standard set keeps its colours";
        // The grade is read from the block of the whole renderer, while the colours above are read
        // from the blocks of single slots.
        EXPECT_EQ(table->Block().GetTexture("_LutTex"), Norvo::LUT::LUTAsset::Load(folder).Value()->LUT);
        EXPECT_EQ(Material::Load("kitchen/wood").Value()->GetColour("_ColorMain"),
                  Material::Load("Standart/wood").Value()->GetColour("_ColorMain"))
            << "the shared material is not changed";
        EXPECT_NE(camera->GetComponent<Camera>()->SkyTopColour, defaultSky) << folder << " has its own sky";
        // Removed at once, so the next location finds neither an old main camera nor shapes that
        // are already recoloured.
        for (GameObject* object :
             {&table->GetGameObject(), &fork->GetGameObject(), &controller->GetGameObject(), camera}) {
            DestroyImmediate(object);
        }
    }
}

// Scheme and standard materials are compared by position, so a missing, extra or reordered file in
// one folder would pair a colour with the wrong material.
TEST_F(ColorSchemesTest, SchemesKeepTheStandardOrderAndEveryStandardMaterialHasACounterpart) {
    const auto standard = ColorSchemesController::LoadFolder("Standart");
    ASSERT_FALSE(standard.empty());
    for (const char* folder : {"Light", "Blue", "Biege", "Purple"}) {
        const auto scheme = ColorSchemesController::LoadFolder(folder);
        // Stops the test on a length mismatch, since the loop below indexes both lists with the
        // same number.
        ASSERT_EQ(scheme.size(), standard.size()) << folder;
        for (size_t i = 0; i < scheme.size(); ++i) {
            const std::string& name = scheme[i]->Name;
            // Compares only the part from the slash on, so "Light/wood" and "Standart/wood" both
            // give "/wood". A name without a slash would make substr throw.
            EXPECT_EQ(name.substr(name.find('/')), standard[i]->Name.substr(standard[i]->Name.find('/')))
                << folder;
        }
    }
}

TEST_F(ColorSchemesTest, ASlotWithoutMaterialIsSkippedAndTheOthersStillRecolour) {
    game.CurrentLocation = LocationType::Garage;
    // Slot 0 has no material, so the recolouring has to step over it and still write wood's
    // colours to slot 1, not to a shifted index.
    auto* shape = Shape("Shape", {"", "kitchen/wood"});
    Controller();
    Frames(1);
    EXPECT_EQ(Colour(*shape, 1, "_ColorMain"), Material::Load("Biege/wood").Value()->GetColour("_ColorMain"));
}

// GetLocation is static and needs no controller here. With None it reads the remote start location
// and writes it back to the game, so changing the remote value afterwards has no effect.
TEST_F(ColorSchemesTest, WithoutALocationTheRemoteStartLocationIsTakenAndKept) {
    Configs::Remote.Get().Data.StartLocation = LocationType::Kidsroom;
    game.CurrentLocation = LocationType::None;
    EXPECT_EQ(ColorSchemesController::GetLocation(), LocationType::Kidsroom);
    EXPECT_EQ(game.CurrentLocation, LocationType::Kidsroom);
    Configs::Remote.Get().Data.StartLocation = LocationType::Bedroom;
    EXPECT_EQ(ColorSchemesController::GetLocation(), LocationType::Kidsroom) << "the stored one wins";
}

TEST_F(ColorSchemesTest, ALevelOverA3DLocationHandsItsCamerasOverAndSwitchesItsOwnDressingOff) {
    game.CurrentLocation = LocationType::Bedroom;
    auto* backdropCameras = GameObject::Create("Backdrop cameras");
    backdropCameras->AddComponent<Camera>();
    // The backdrop is made first, so it is already the instance when the level's controller wakes.
    // Its 2D and 3D dressing is switched on waking, which is why both are checked before any
    // frame.
    auto* backdrop = Controller(true, backdropCameras);
    EXPECT_FALSE(backdrop->_location2DObjects->ActiveSelf());
    EXPECT_TRUE(backdrop->_location3DObjects->ActiveSelf());

    auto* levelCameras = GameObject::Create("Level cameras");
    // Starts inactive, so finding it active later proves that the handover switched it on.
    levelCameras->SetActive(false);
    auto* levelCamera = GameObject::Create("Main Camera");
    levelCamera->GetTransform().SetParent(&levelCameras->GetTransform());
    levelCamera->AddComponent<Camera>();
    auto* table = Shape("Table", {"kitchen/wood"});
    auto* level = Controller(false, levelCameras);
    Frames(2);

    EXPECT_EQ(ColorSchemesController::instance.Get(), backdrop);
    EXPECT_FALSE(backdropCameras->ActiveSelf());
    EXPECT_TRUE(levelCameras->ActiveSelf());
    EXPECT_FALSE(level->GetGameObject().ActiveSelf()) << "its first frame does not run";
    // Bedroom would give "Blue/wood" colours in a flat location. Here the slot must stay empty and
    // only the Blue grade reaches the table.
    MaterialPropertyBlock block;
    table->GetPropertyBlock(block, 0);
    EXPECT_TRUE(block.IsEmpty()) << "a 3D location does not recolour the level";
    EXPECT_EQ(table->Block().GetTexture("_LutTex"), Norvo::LUT::LUTAsset::Load("Blue").Value()->LUT)
        << "the level's renderers take the location's grade";
    EXPECT_TRUE(Shader::IsKeywordEnabled("USE_LUT"));
}

TEST_F(ColorSchemesTest, TheFlatDressingPaintsEachLocationsOwnBackdrop) {
    // Holds the pictures by shared pointer, so they outlive the destroyed backgrounds and each new
    // one can be compared with all earlier ones.
    std::vector<std::shared_ptr<Texture>> seen;
    for (LocationType location :
         {LocationType::Kitchen, LocationType::Bedroom, LocationType::Garage, LocationType::Kidsroom}) {
        game.CurrentLocation = location;
        auto* background = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
        auto* controller = Controller();
        // Assigned after the controller woke, so the painting has to happen in the frame that
        // follows.
        controller->BackGround = background;
        Frames(1);
        ASSERT_NE(background->Sprite, nullptr) << static_cast<int>(location);
        // The wall above the skirting differs from the floor below it.
        const auto& picture = *background->Sprite;
        EXPECT_NE(picture.GetPixel(4, 4), picture.GetPixel(4, picture.Height() - 4));
        for (const auto& other : seen) {
            EXPECT_NE(other->Pixels(), picture.Pixels()) << static_cast<int>(location);
        }
        seen.push_back(background->Sprite);
        DestroyImmediate(&background->GetGameObject());
        DestroyImmediate(&controller->GetGameObject());
        ColorSchemesController::instance = nullptr;
    }
}

// The effect needs a boss event on the current level and an entry that is not a restart. The 3D
// setting only picks the template, and the last two cases each break one condition and expect no
// child under the camera.
TEST_F(ColorSchemesTest, ABossLevelGetsItsEffectOnTheCameraOnlyWhenEnteredAfresh) {
    Configs::Game.Get().BossEffect2DTemplate = {"effects/BossEffect2D"};
    Configs::Game.Get().BossEffect3DTemplate = {"effects/BossEffect3D"};
    game.CurrentLevel = 7;
    game.CurrentLocation = LocationType::Kitchen;
    struct Case {
        bool boss, restart, locations3D;
        const char* effect; ///< Expected under the camera, or null.
    };
    for (auto [boss, restart, locations3D, effect] : {Case{true, false, false, "BossEffect2D"},
                                                      {true, false, true, "BossEffect3D"},
                                                      {true, true, false, nullptr},
                                                      {false, false, false, nullptr}}) {
        // Level 7 matches CurrentLevel above; with another number the service would report no
        // event.
        levels.Event = boss ? std::optional(LevelEvent{.Level = 7, .Type = LevelEventType::Boss, .Value = ""})
                            : std::nullopt;
        scene.Restart = restart;
        Configs::Remote.Get().Data.Locations3D = locations3D;
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag(Camera::MAIN_CAMERA_TAG);
        camera->AddComponent<Camera>();
        auto* controller = Controller(locations3D);
        Frames(1);
        EXPECT_EQ(camera->GetTransform().ChildCount(), 0) << "two frames pass first";
        // Makes four frames in all, enough to pass the delay, so a missing effect is a real
        // absence and not an early look.
        Frames(3);
        // Asserts rather than expects, because GetChild(0) below needs the child to exist.
        ASSERT_EQ(camera->GetTransform().ChildCount(), effect != nullptr ? 1 : 0) << boss << restart;
        if (effect != nullptr) {
            EXPECT_EQ(camera->GetTransform().GetChild(0)->GetGameObject().Name(), effect);
        }
        DestroyImmediate(camera);
        DestroyImmediate(&controller->GetGameObject());
        // Without this the next case's controller would not start with a cleared instance, as the
        // first one does.
        ColorSchemesController::instance = nullptr;
    }
}

TEST(LUTAsset, AnEmptyGradeIsTheNeutralTableAndAGainMapsAKnownColour) {
    auto neutral = Norvo::LUT::LUTAsset::FromJson(nlohmann::json::object(), "test");
    ASSERT_TRUE(neutral);
    EXPECT_EQ(neutral.Value()->LUT->Pixels(), Texture::NeutralLut(16)->Pixels());

    // Colors pair with Elements by position: the first row belongs to Gain, which is on, and the
    // second to Lift, which is off. Only the gain may show in the result.
    auto halved = Norvo::LUT::LUTAsset::FromJson(
        nlohmann::json::parse(R"({ "Template": { "Elements": [ { "Name": "Gain", "Value": true },
                                                               { "Name": "Lift", "Value": false } ] },
                                   "Colors": [ { "Values": [ [0.5, 1, 0.25, 1] ] },
                                               { "Values": [ [1, 1, 1, 1] ] } ] })"),
        "test");
    ASSERT_TRUE(halved);
    // White sits at the last red and green of the last blue slice.
    const glm::vec4 white = halved.Value()->LUT->GetPixel(15 * 16 + 15, 15);
    EXPECT_NEAR(white.r, 0.5f, 0.01f);
    EXPECT_NEAR(white.g, 1.0f, 0.01f);
    EXPECT_NEAR(white.b, 0.25f, 0.01f);
    EXPECT_FALSE(Norvo::LUT::LUTAsset::FromJson(
        nlohmann::json::parse(R"({ "Colors": [ { "Values": ["x"] } ] })"), "test"))
        << "a broken colour is an error, not a black table";
}

TEST_F(ColorSchemesTest, EveryLocationShipsAGradeThatKeepsSkinTonesWarm) {
    const glm::vec3 skin(0.88f, 0.44f, 0.25f); // the sausage
    for (const char* scheme : {"Light", "Blue", "Biege", "Purple"}) {
        auto grade = Norvo::LUT::LUTAsset::Load(scheme);
        ASSERT_TRUE(grade) << grade.Error();
        const glm::vec3 graded = grade.Value()->Grade(skin);
        // Ungraded, red leads blue by 0.88 - 0.25 = 0.63, so a grade may take away a little over
        // half of that lead before this fails.
        EXPECT_GT(graded.r, graded.b + 0.3f) << scheme;
        // An exact comparison, so a grade that left this colour untouched would fail.
        EXPECT_NE(graded, skin) << scheme << " grades something";
    }
}

} // namespace
