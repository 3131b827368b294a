#pragma once

#include "platform/engine/Result.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace Platform {

class GameObject;
class Transform;
class Scene;

/// Object trees stored as JSON under data/templates/ (screens under data/ui/, named "ui/..."),
/// instantiated by name ("player/Default", "ui/Victory").
class Templates {
public:
    /// Instantiates under parent (or at the root of the active scene) at the template's own pose.
    static Result<GameObject*> Instantiate(const std::string& name, Transform* parent = nullptr);
    /// Instantiates at a world position and rotation.
    static Result<GameObject*> Instantiate(const std::string& name, glm::vec3 position, glm::quat rotation,
                                           Transform* parent = nullptr);
    /// Copies an object made from data by loading its source again (runtime changes are not copied).
    static Result<GameObject*> Clone(const GameObject& original, Transform* parent = nullptr);
    [[nodiscard]] static bool Exists(const std::string& name);
    /// File name of a template under the data folder.
    [[nodiscard]] static std::string FileOf(const std::string& name);
};

} // namespace Platform
