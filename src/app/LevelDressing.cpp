#include "app/LevelDressing.h"

#include "frame/EngineConstants.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>

namespace Skewer {
namespace {

constexpr const char* CONTROLLER = "ColorSchemesController";

bool IsDressing(const nlohmann::json& object) {
    if (!object.is_object()) {
        return false;
    }
    if (const auto found = object.find("template");
        found != object.end() && *found == LevelDressing::TEMPLATE) {
        return true;
    }
    const auto components = object.find("components");
    return components != object.end() && components->is_array() &&
           std::ranges::any_of(*components, [](const nlohmann::json& component) {
               return component.is_object() && component.value("type", "") == CONTROLLER;
           });
}

} // namespace

void LevelDressing::Install(Platform::SceneManager& scenes) {
    scenes.AddDocumentFilter(&LevelDressing::Dressed);
}

std::optional<nlohmann::json> LevelDressing::Dressed(int buildIndex, const nlohmann::json& scene) {
    if (buildIndex < EngineConstants::START_LEVEL_INDEX || !scene.is_object()) {
        return std::nullopt;
    }
    const auto objects = scene.find("objects");
    // A file without its objects array is left to the loader, which names what is wrong with it.
    if (objects == scene.end() || !objects->is_array() || std::ranges::any_of(*objects, IsDressing)) {
        return std::nullopt;
    }
    nlohmann::json dressed = scene;
    // Built with the level's own objects, so its paths ("../Main Camera") find the level's camera.
    dressed["objects"].push_back({{"name", "ColorSchemes"}, {"template", TEMPLATE}});
    return dressed;
}

} // namespace Skewer
