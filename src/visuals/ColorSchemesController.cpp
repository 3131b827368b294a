/*
 * Dresses a level to match the current location. For a flat level OnGameStart picks the
 * background, sets the sky colours, loads two material lists and recolours the renderers from
 * them; for either kind it then grades the picture and starts the boss check. With 3D locations
 * on, TryLoad3DSheme starts loading the location's scene. The first controller to awake becomes
 * the shared instance, and a later one moves its cameras to where the first one's were and
 * switches its own object off.
 */
#include "visuals/ColorSchemesController.h"

#include "frame/Configs.h"
#include "frame/DataUtils.h"
#include "frame/EngineConstants.h"
#include "frame/IGameService.h"
#include "frame/ILevelsService.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Colour.h"
#include "platform/render/Material.h"
#include "platform/render/Models.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "play/LevelEvent.h"
#include "visuals/LocationBackdrop.h"
#include "visuals/LocationGrade.h"

#include <algorithm>
#include <string>
#include <string_view>

using namespace Platform;

namespace {

constexpr const char* STANDART_FOLDER = "Standart";
// Only these three colours are taken from a scheme material; its other properties do not reach the
// level.
constexpr const char* SCHEME_COLOURS[] = {"_ColorMain", "_MidColor", "_SpecColor"};

/// A material's own name without its folder: "kitchen/wood" and "Standart/wood" are both "wood", so
/// levels name their materials where they like and still take the scheme's colours.
std::string_view OwnName(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
}

} // namespace

// Storing the start location makes later calls agree with the first. Without a game service
// nothing is stored, so each call reads the remote configuration again.
LocationType ColorSchemesController::GetLocation() {
    IGameService* game = Services::Game();
    const LocationType stored = game != nullptr ? game->Location() : LocationType::None;
    if (stored != LocationType::None) {
        return stored;
    }
    const LocationType start = Configs::Remote.Get().Data.StartLocation;
    if (game != nullptr) {
        game->SetLocation(start);
    }
    return start;
}

// A location without a case gives -1, which TryLoad3DSheme takes as "no scene to load".
int ColorSchemesController::Location3DSceneIndex(LocationType location) {
    switch (location) {
    case LocationType::Kitchen:
        return EngineConstants::LIGHT_LOCATION_INDEX;
    case LocationType::Bedroom:
        return EngineConstants::BLUE_LOCATION_INDEX;
    case LocationType::Garage:
        return EngineConstants::BIEGE_LOCATION_INDEX;
    case LocationType::Kidsroom:
        return EngineConstants::PURPLE_LOCATION_INDEX;
    default:
        return -1;
    }
}

std::string ColorSchemesController::SchemeFolder(LocationType location) {
    switch (location) {
    case LocationType::Kitchen:
        return "Light";
    case LocationType::Bedroom:
        return "Blue";
    case LocationType::Garage:
        return "Biege";
    case LocationType::Kidsroom:
        return "Purple";
    default:
        return "";
    }
}

std::shared_ptr<AsyncOperation> ColorSchemesController::TryLoad3DSheme(int& loadedId) {
    // Set before the early returns, so a caller that gets no operation also finds no scene index
    // left from an earlier call.
    loadedId = -1;
    if (!Configs::Remote.Get().Data.Locations3D) {
        return nullptr;
    }
    const int index = Location3DSceneIndex(GetLocation());
    if (index < 0) {
        return nullptr;
    }
    loadedId = index;
    return Engine::Current()->Scenes().LoadSceneAsync(index);
}

std::vector<std::shared_ptr<Material>> ColorSchemesController::LoadFolder(const std::string& folder) {
    const std::string prefix = "materials/";
    std::vector<std::shared_ptr<Material>> materials;
    for (const std::string& file : Resources::Current().List(prefix + folder)) {
        if (!file.starts_with(prefix) || !file.ends_with(".json")) {
            continue;
        }
        // Cuts off the prefix and the five characters of ".json": "materials/Light/wood.json" has
        // 25 characters, so 10 are kept from position 10, giving "Light/wood".
        const std::string name = file.substr(prefix.size(), file.size() - prefix.size() - 5);
        if (auto material = Material::Load(name)) {
            materials.push_back(material.Value());
        } else {
            Log::Error(material.Error());
        }
    }
    return materials;
}

void ColorSchemesController::Awake() {
    // The first controller to awake keeps this place. A later one finds it taken and goes on to
    // the camera handover below.
    if (!instance) {
        instance = this;
    }
    // A disabled controller may already hold the instance, but it leaves the dressing and the
    // cameras alone.
    if (!Enabled()) {
        return;
    }
    // One flag drives both switches with opposite values, so when both objects are set exactly one
    // of them is switched on.
    if (GameObject* flat = _location2DObjects.Get()) {
        flat->SetActive(!IsLoadedByColorScheme);
    }
    if (GameObject* solid = _location3DObjects.Get()) {
        solid->SetActive(IsLoadedByColorScheme);
    }
    ColorSchemesController* first = instance.Get();
    if (first == this) {
        return;
    }
    // A level over a 3D location: its own cameras take over from the location's.
    Transform* parent = nullptr;
    if (GameObject* theirs = first->Cameras3D.Get()) {
        theirs->SetActive(false);
        // The level's cameras are put under the same parent as the ones they replace; the parent
        // stays null when the first controller has no cameras.
        parent = theirs->GetTransform().Parent();
    }
    if (GameObject* ours = Cameras3D.Get()) {
        ours->GetTransform().SetParent(parent);
        ours->SetActive(true);
    }
    // This has to follow the reparenting: cameras still below this object would go inactive
    // together with it.
    GetGameObject().SetActive(false);
    LocationGrade::Apply(GetLocation()); // the level's renderers exist now too
}

void ColorSchemesController::OnDestroy() {
    // Only the holder clears the reference, so destroying a level's controller does not unregister
    // the location's.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void ColorSchemesController::OnGameStart() {
    const LocationType location = GetLocation();
    if (!IsLoadedByColorScheme) {
        const auto& locations = Configs::Game.Get().UnlockLocations;
        // The configured picture is used only when the location has an entry with a background;
        // otherwise LocationBackdrop supplies one. A configured picture that fails to load is
        // logged, and the sprite already in place stays.
        if (const UnlockLocationData* data = DataUtils::GetLocationDataByType(locations, location);
            data != nullptr && !data->Background.Empty() && BackGround) {
            if (auto picture = Texture::Load(data->Background.Path)) {
                BackGround->Sprite = picture.Value();
            } else {
                Log::Error(picture.Error());
            }
        } else if (BackGround) {
            BackGround->Sprite = LocationBackdrop::Picture(location);
        }
        ApplySky(location);
        standartMaterials = LoadFolder(STANDART_FOLDER);
        // The test depends on enum order: locations with a scheme folder must lie between Kitchen
        // and Kidsroom. For others no scheme is loaded here, so ApplyMaterials has nothing new to
        // pair with the standard materials.
        if (location >= LocationType::Kitchen && location <= LocationType::Kidsroom) {
            schemeMaterials = LoadFolder(SchemeFolder(location));
        }
        ApplyMaterials();
    }
    LocationGrade::Apply(location);
    StartRoutine(BossCheck());
}

void ColorSchemesController::ApplySky(LocationType location) {
    Camera* camera = Camera::Main();
    const std::string scheme = SchemeFolder(location);
    if (camera == nullptr || scheme.empty()) {
        return;
    }
    const std::string file = "backgrounds/" + scheme + ".json";
    auto sky = Resources::Current().LoadJson(file);
    if (!sky) {
        Log::Warning(sky.Error());
        return;
    }
    // Both colours are parsed before either is written, so a file with one bad colour leaves the
    // camera's sky as it was.
    auto top = ParseColour(sky.Value()->value("Top", nlohmann::json()));
    auto horizon = ParseColour(sky.Value()->value("Horizon", nlohmann::json()));
    if (!top || !horizon) {
        Log::Warning(file + ": \"Top\" and \"Horizon\" must be colours");
        return;
    }
    camera->SkyTopColour = top.Value();
    camera->SkyHorizonColour = horizon.Value();
}

void ColorSchemesController::ApplyMaterials() {
    // The lists are paired by position: entry j of the scheme colours whatever matches entry j of
    // the standard list. Both folders therefore need corresponding files in the same order. With
    // 12 standard and 10 scheme materials only the first 10 pairs are used, and the warning
    // reports the difference.
    const size_t pairs = std::min(standartMaterials.size(), schemeMaterials.size());
    if (pairs < standartMaterials.size()) {
        Log::Warning("colour scheme has " + std::to_string(schemeMaterials.size()) + " materials for " +
                     std::to_string(standartMaterials.size()) + " standard ones");
    }
    MaterialPropertyBlock block;
    // A copy: a renderer enabled while we recolour must not move the list under us.
    const std::vector<Renderer*> renderers = Renderer::All();
    for (Renderer* renderer : renderers) {
        for (int slot = 0; slot < renderer->MaterialCount(); ++slot) {
            const std::shared_ptr<Material> material = renderer->MaterialFor(slot);
            if (!material) {
                continue;
            }
            // The search goes on after a match, so if two standard materials share an own name,
            // the later pair's colours win.
            for (size_t j = 0; j < pairs; ++j) {
                if (OwnName(material->Name) != OwnName(standartMaterials[j]->Name)) {
                    continue;
                }
                // One block serves all slots, so it is filled from this slot before the colours
                // are changed; overrides the slot already has are then written back with them.
                renderer->GetPropertyBlock(block, slot);
                for (const char* colour : SCHEME_COLOURS) {
                    block.SetColour(colour, schemeMaterials[j]->GetColour(colour));
                }
                renderer->SetPropertyBlock(block, slot);
            }
        }
    }
}

Routine ColorSchemesController::BossCheck() {
    // The services and the main camera are looked up after the wait, so the check works with those
    // present two frames later.
    co_await WaitForFrames(2);
    IGameService* game = Services::Game();
    ILevelsService* levels = Services::Levels();
    if (game == nullptr || levels == nullptr) {
        co_return;
    }
    const auto event = levels->GetEventByLevel(game->Level());
    const ISceneService* scenes = Services::Scene();
    // A restarted boss level gets no effect. When there is no scene service the level counts as
    // not restarted.
    if (!event || event->Type != LevelEventType::Boss || (scenes != nullptr && scenes->IsRestart())) {
        co_return;
    }
    Camera* main = Camera::Main();
    const GameSettings& settings = Configs::Game.Get();
    const TemplateRef& effect = Configs::Remote.Get().Data.Locations3D ? settings.BossEffect3DTemplate
                                                                       : settings.BossEffect2DTemplate;
    if (main == nullptr || effect.Empty()) {
        co_return;
    }
    // The effect is created below the main camera's transform, so it moves with the view.
    if (auto made = Templates::Instantiate(effect.Name, &main->GetTransform()); !made) {
        Log::Error(made.Error());
    }
}

REFLECT_COMPONENT(ColorSchemesController) {
    type.Field("_location2DObjects", &ColorSchemesController::_location2DObjects)
        .Field("_location3DObjects", &ColorSchemesController::_location3DObjects)
        .Field("Cameras3D", &ColorSchemesController::Cameras3D)
        .Field("BackGround", &ColorSchemesController::BackGround)
        .Field("IsLoadedByColorScheme", &ColorSchemesController::IsLoadedByColorScheme)
        .Operation("ApplyMaterials", &ColorSchemesController::ApplyMaterials);
}
