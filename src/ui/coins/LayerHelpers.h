#pragma once

#include "platform/engine/Result.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string_view>

namespace Platform {
class GameObject;
class Transform;
namespace UI {
class RectTransform;
}
} // namespace Platform

/// What the coin counter and the reward layer share: building their pieces from data and moving
/// elements that the layout pass would otherwise put back.
class LayerHelpers {
public:
    /// Builds one piece under parent from a template: a template name ("ui/...", "effects/...") or
    /// an object node written in the screen's own file. owner names the holder in error messages.
    static Platform::Result<Platform::GameObject*> Build(const nlohmann::json& pieceTemplate,
                                                         Platform::Transform& parent, std::string_view owner);
    /// Puts the element's pivot on a point of its parent's local space (UI units from the parent's
    /// pivot) through its anchored position, so the next layout keeps it there.
    static void PlacePivotAt(Platform::UI::RectTransform& rect, glm::vec2 parentLocal);
};
