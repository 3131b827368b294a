#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace Platform {
class SceneManager;
} // namespace Platform

namespace Skewer {

/// Every level is dressed as the current location (its colours, background and picture grade). A level
/// file need not carry the dressing: the loader adds it to a level scene that has none.
class LevelDressing {
public:
    /// The template the loader adds, as the scene's last top-level object.
    static constexpr const char* TEMPLATE = "visuals/LevelDressing";

    /// Has every level scene the engine loads from now on dressed.
    static void Install(Platform::SceneManager& scenes);
    /// A level scene file with the dressing added, or nothing when it has one (a top-level object from
    /// the template or with its controller) or is not a level.
    [[nodiscard]] static std::optional<nlohmann::json> Dressed(int buildIndex, const nlohmann::json& scene);
};

} // namespace Skewer
