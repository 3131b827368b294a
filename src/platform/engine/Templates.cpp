/*
 * Builds object trees from JSON files found by template name. The public calls differ only in the
 * placement they hand to Load, which reads the file, picks a scene and lets an ObjectLoader create
 * the objects. A current engine must exist, since its assets and scenes are used unchecked.
 */
#include "platform/engine/Templates.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"

namespace Platform {
namespace {

Result<GameObject*> Load(const std::string& name, const Placement& placement) {
    Engine& engine = *Engine::Current();
    const std::string file = Templates::FileOf(name);
    auto document = engine.Assets().LoadJson(file);
    if (!document) {
        return Result<GameObject*>::Fail(document.Error());
    }
    // The parent's scene wins over the active one. The file has been read by now, so a failed read
    // does not leave an empty "Untitled" scene behind.
    Scene* scene = placement.Parent != nullptr ? placement.Parent->GetGameObject().GetScene()
                                               : engine.Scenes().GetActiveScene();
    if (scene == nullptr) {
        scene = engine.Scenes().CreateScene("Untitled");
    }
    ObjectLoader loader(engine.Assets());
    auto loaded = loader.LoadObject(*document.Value(), file, *scene, placement);
    if (loaded) {
        // Clone needs this name to find the source again.
        loaded.Value()->SetTemplateName(name);
    }
    return loaded;
}

} // namespace

std::string Templates::FileOf(const std::string& name) {
    // Screens live with the UI data: "ui/Victory" is data/ui/Victory.json.
    return (name.starts_with("ui/") ? "" : "templates/") + name + ".json";
}

bool Templates::Exists(const std::string& name) {
    return Engine::Current()->Assets().Exists(FileOf(name));
}

Result<GameObject*> Templates::Instantiate(const std::string& name, Transform* parent) {
    return Load(name, {.Parent = parent, .Position = std::nullopt, .Rotation = std::nullopt});
}

Result<GameObject*> Templates::Instantiate(const std::string& name, glm::vec3 position, glm::quat rotation,
                                           Transform* parent) {
    return Load(name, {.Parent = parent, .Position = position, .Rotation = rotation});
}

// Takes over the original's world position and rotation but not its scale. Without a parent
// argument the copy becomes a root of the active scene, even if the original has a parent.
Result<GameObject*> Templates::Clone(const GameObject& original, Transform* parent) {
    if (original.TemplateName().empty()) {
        return Result<GameObject*>::Fail("\"" + original.Path() + "\" was not made from a template");
    }
    const Transform& from = original.GetTransform();
    return Load(original.TemplateName(),
                {.Parent = parent, .Position = from.Position(), .Rotation = from.Rotation()});
}

} // namespace Platform
