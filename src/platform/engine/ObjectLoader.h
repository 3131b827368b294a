#pragma once

#include "platform/engine/Result.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class GameObject;
class Resources;
class Scene;
class Transform;

/// Where a loaded object goes; unset members keep the values of the data.
struct Placement {
    Transform* Parent = nullptr;
    std::optional<glm::vec3> Position; ///< World position.
    std::optional<glm::quat> Rotation; ///< World rotation.
};

/// Builds objects from the one JSON object format of scenes and templates (docs/formats.md).
/// The whole tree is built and its references resolved before any Awake runs; on any error
/// nothing of it is left behind and the message names the file, the object path and the field.
class ObjectLoader {
public:
    explicit ObjectLoader(Resources& resources) : _resources(&resources) {}

    /// Builds the "objects" of a scene file into the scene; every object has started on success.
    Status LoadScene(const nlohmann::json& document, const std::string& file, Scene& scene);
    /// Builds one object node (a template or a scene entry) under parent or at the scene's root.
    /// Start runs before the object's first Update, as for any object created at run time.
    Result<GameObject*> LoadObject(const nlohmann::json& node, const std::string& file, Scene& scene,
                                   const Placement& placement = {});

private:
    Resources* _resources;
};

} // namespace Platform
