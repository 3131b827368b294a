/*
 * Turns JSON nodes into game objects in a scene, in two phases. While the lifecycle is suspended,
 * TreeBuilder expands templates, creates each object, then reads its members, components and
 * children; work deferred meanwhile runs once the whole tree stands and its roots are known. Only
 * then do LoadScene and LoadObject activate the roots. Load and JSON errors travel as exceptions
 * up to BuildTree, which turns them into a failed Result, and the two load methods then destroy
 * what was built. One LoadContext per load carries the place used in messages.
 */
#include "platform/engine/ObjectLoader.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"

#include <set>

namespace Platform {
namespace {

using json = nlohmann::json;

// Limits a chain in which the root of one template is an instance of the next: depth starts at 0,
// so 16 links load and the 17th fails.
constexpr int MAX_TEMPLATE_DEPTH = 16;
const std::set<std::string> NODE_MEMBERS = {"name",     "tag",   "layer",      "active",   "position",
                                            "rotation", "scale", "components", "children", "template"};

// Lays an instance node over its template: the instance's own members win, its components
// override the template root's components of the same type, its children come after.
json MergeTemplate(const json& base, const json& instance) {
    json merged = base;
    for (const auto& [key, value] : instance.items()) {
        if (key == "template" || key == "components" || key == "children") {
            continue;
        }
        // The value is replaced whole: an instance position of [1, 2, 3] leaves nothing of the
        // template's position.
        merged[key] = value;
    }
    // Build expands a node as long as it has this member, so the result must not carry one.
    merged.erase("template");
    if (instance.contains("components")) {
        json& components = merged["components"];
        if (!components.is_array()) {
            components = json::array();
        }
        std::vector<bool> used(components.size(), false);
        for (const json& own : instance["components"]) {
            bool overridden = false;
            for (size_t i = 0; i < components.size() && own.is_object() && own.contains("type"); ++i) {
                if (!used[i] && components[i].value("type", "") == own["type"]) {
                    // Only the fields the instance names change: a template component with a 1 and
                    // b 2 under an instance component with b 5 ends up with a 1 and b 5. A field
                    // that is itself an object is replaced whole.
                    components[i].update(own);
                    used[i] = true;
                    overridden = true;
                    break;
                }
            }
            if (!overridden) {
                components.push_back(own);
            }
        }
    }
    if (instance.contains("children")) {
        json& children = merged["children"];
        if (!children.is_array()) {
            children = json::array();
        }
        // Children are not matched by name, so an instance child called the same as a template
        // child stands beside it.
        for (const json& child : instance["children"]) {
            children.push_back(child);
        }
    }
    return merged;
}

class TreeBuilder {
public:
    TreeBuilder(LoadContext& context, Resources& resources, Scene& scene)
        : _context(context), _resources(resources), _scene(scene) {}

    GameObject* Build(const json& node, Transform* parent, const std::string& parentPath, int depth = 0) {
        if (!node.is_object()) {
            _context.SetCurrent(nullptr, parentPath);
            _context.SetField("");
            FailType(node, "an object", _context);
        }
        // The expanded node has no template member left, so the inner call goes on to create the
        // object; the temporary lives until that call returns.
        if (node.contains("template")) {
            return Build(ExpandTemplate(node, parentPath, depth), parent, parentPath, depth);
        }
        const std::string name = node.value("name", std::string("GameObject"));
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

        GameObject* object = GameObject::Create(name, &_scene);
        if (parent != nullptr) {
            object->GetTransform().SetParent(parent, false);
        } else {
            _roots.push_back(object);
        }
        // Set before anything is read, since failures and deferred references take the object and
        // path from the context.
        _context.SetCurrent(object, path);
        ReadObjectMembers(node, *object);
        // Components come before children because building a child moves the context on to that
        // child and nothing moves it back.
        if (node.contains("components")) {
            ReadComponents(node["components"], *object);
        }
        if (node.contains("children")) {
            _context.SetField("children");
            if (!node["children"].is_array()) {
                FailType(node["children"], "an array of objects", _context);
            }
            for (const json& child : node["children"]) {
                Build(child, &object->GetTransform(), path, depth);
            }
        }
        return object;
    }

    [[nodiscard]] const std::vector<GameObject*>& Roots() const { return _roots; }

private:
    // The innermost template is expanded first and each outer one laid over it, so the nearest
    // value wins: scale 1 in the inner template, 2 in the outer and 3 in the instance gives 3.
    json ExpandTemplate(const json& node, const std::string& parentPath, int depth) {
        // No object exists yet, so the message names the parent's path or, for a root, the node's
        // own name, as in "level.json: Crate: template: no template ...".
        _context.SetCurrent(nullptr, parentPath.empty() ? node.value("name", "") : parentPath);
        _context.SetField("template");
        if (!node["template"].is_string()) {
            FailType(node["template"], "a template name", _context);
        }
        const std::string name = node["template"].get<std::string>();
        if (depth >= MAX_TEMPLATE_DEPTH) {
            _context.Fail("templates nest too deep (a template that includes itself?) at \"" + name + "\"");
        }
        auto base = _resources.LoadJson(Templates::FileOf(name));
        if (!base) {
            _context.Fail("no template \"" + name + "\": " + base.Error());
        }
        const json& own = *base.Value();
        if (!own.is_object()) {
            _context.Fail("template \"" + name + "\" is not an object");
        }
        // A template may itself be an instance of another template.
        return MergeTemplate(own.contains("template") ? ExpandTemplate(own, parentPath, depth + 1) : own,
                             node);
    }

    void ReadObjectMembers(const json& node, GameObject& object) {
        // Checked before the members below are applied, so a misspelt name stops the load instead
        // of being ignored.
        for (const auto& [key, value] : node.items()) {
            if (!NODE_MEMBERS.contains(key)) {
                _context.SetField(key);
                _context.Fail("unknown member \"" + key + "\"");
            }
        }
        Transform& transform = object.GetTransform();
        if (node.contains("tag")) {
            _context.SetField("tag");
            std::string tag;
            FieldCodec<std::string>::Read(node["tag"], tag, _context);
            object.SetTag(tag);
        }
        if (node.contains("layer")) {
            _context.SetField("layer");
            ReadLayer(node["layer"], object);
        }
        if (node.contains("position")) {
            _context.SetField("position");
            glm::vec3 position{0.0f};
            FieldCodec<glm::vec3>::Read(node["position"], position, _context);
            transform.SetLocalPosition(position);
        }
        if (node.contains("rotation")) {
            _context.SetField("rotation");
            glm::quat rotation{1, 0, 0, 0};
            FieldCodec<glm::quat>::Read(node["rotation"], rotation, _context);
            transform.SetLocalRotation(rotation);
        }
        if (node.contains("scale")) {
            _context.SetField("scale");
            glm::vec3 scale{1.0f};
            // A single number scales all axes alike: 2 becomes (2, 2, 2).
            if (node["scale"].is_number()) {
                scale = glm::vec3(node["scale"].get<float>());
            } else {
                FieldCodec<glm::vec3>::Read(node["scale"], scale, _context);
            }
            transform.SetLocalScale(scale);
        }
        if (node.contains("active")) {
            _context.SetField("active");
            bool active = true;
            FieldCodec<bool>::Read(node["active"], active, _context);
            object.SetActive(active);
        }
        _context.SetField("");
    }

    void ReadLayer(const json& value, GameObject& object) {
        // A whole number is the layer's index, while 3.0 counts as a float in the JSON library and
        // falls through to the type error below.
        if (value.is_number_integer()) {
            const int layer = value.get<int>();
            if (layer < 0 || layer >= Layers::COUNT) {
                _context.Fail("layer " + std::to_string(layer) + " is outside 0..31");
            }
            object.SetLayer(layer);
            return;
        }
        if (!value.is_string()) {
            FailType(value, "a layer name or number", _context);
        }
        const int layer = Layers::NameToLayer(value.get<std::string>());
        if (layer < 0) {
            _context.Fail("unknown layer \"" + value.get<std::string>() + "\"");
        }
        object.SetLayer(layer);
    }

    void ReadComponents(const json& list, GameObject& object) {
        _context.SetField("components");
        if (!list.is_array()) {
            FailType(list, "an array of components", _context);
        }
        for (const json& entry : list) {
            // Set again for each entry, because the one before may have left the field at its last
            // "Type.member".
            _context.SetField("components");
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                FailType(entry, "a component {\"type\": ...}", _context);
            }
            const std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            if (type == nullptr) {
                _context.SetField(typeName);
                _context.Fail("unknown component type \"" + typeName + "\"");
            }
            if (!type->Create) {
                _context.SetField(typeName);
                _context.Fail("component type \"" + typeName + "\" is abstract");
            }
            Component* component = object.AddComponent(type->Create());
            // The JSON library's default object sorts its keys, so fields are applied in sorted
            // order and not in that of the file.
            for (const auto& [key, value] : entry.items()) {
                if (key == "type") {
                    continue;
                }
                _context.SetField(typeName + "." + key);
                // Handled here for every component, so a field registered under this name would
                // never be reached.
                if (key == "enabled") {
                    bool enabled = true;
                    FieldCodec<bool>::Read(value, enabled, _context);
                    component->SetEnabled(enabled);
                    continue;
                }
                const FieldInfo* field = type->FindField(key);
                if (field == nullptr) {
                    _context.Fail("unknown field \"" + key + "\" of " + typeName);
                }
                field->Read(*component, value, _context);
            }
        }
        _context.SetField("");
    }

private:
    LoadContext& _context;
    Resources& _resources;
    Scene& _scene;
    std::vector<GameObject*> _roots;
};

// Builds under a suspended lifecycle, resolves references, then wakes the tree; on failure
// destroys what was built (nothing of it has run yet) and reports where.
template <typename BuildFn>
Result<std::vector<GameObject*>> BuildTree(LoadContext& context, Resources& resources, Scene& scene,
                                           BuildFn&& build) {
    Lifecycle& objects = Engine::Current()->Objects();
    TreeBuilder builder(context, resources, scene);
    objects.Suspend();
    try {
        build(builder);
        // Paths that start with '/' or climb past a root search these, so they must be set before
        // the deferred work runs.
        context.SetRoots(builder.Roots());
        context.RunDeferred();
    } catch (const LoadError& error) {
        objects.Resume();
        // The objects built so far are still in the scene; the caller destroys them, after the
        // lifecycle has been resumed.
        return Result<std::vector<GameObject*>>::Fail(error.what());
    } catch (const nlohmann::json::exception& error) {
        objects.Resume();
        // The JSON library's message knows no place in the tree, so Fail adds file, path and
        // field, and the LoadError it throws is caught at once.
        try {
            context.Fail(error.what());
        } catch (const LoadError& located) {
            return Result<std::vector<GameObject*>>::Fail(located.what());
        }
    }
    objects.Resume();
    return builder.Roots();
}

void DestroyAll(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        Engine::Current()->Objects().DestroyObjectNow(*root);
    }
}

} // namespace

Status ObjectLoader::LoadScene(const nlohmann::json& document, const std::string& file, Scene& scene) {
    LoadContext context(file, *_resources);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        return Status::Fail(file + ": a scene file is an object with an \"objects\" array");
    }
    auto roots = BuildTree(context, *_resources, scene, [&](TreeBuilder& builder) {
        for (const json& node : document["objects"]) {
            builder.Build(node, nullptr, "");
        }
    });
    if (!roots) {
        // Copied first, so the loop does not walk a list that destroying may change. It takes
        // every root of the scene, not just those of this document.
        DestroyAll(std::vector<GameObject*>(scene.RootGameObjects()));
        return Status::Fail(roots.Error());
    }
    Lifecycle& objects = Engine::Current()->Objects();
    // Activation waits until all roots are built and linked, so code that wakes in the first root
    // can already reach the last.
    for (GameObject* root : roots.Value()) {
        objects.Activate(*root);
    }
    // Starts run before returning, unlike in LoadObject, which leaves them for later.
    objects.RunPendingStarts();
    return {};
}

Result<GameObject*> ObjectLoader::LoadObject(const nlohmann::json& node, const std::string& file,
                                             Scene& scene, const Placement& placement) {
    LoadContext context(file, *_resources);
    GameObject* root = nullptr;
    // A failed build hands back no roots, so this snapshot is how its leftovers are told apart:
    // with A and B before and A, B and C after, only C is destroyed.
    const std::vector<GameObject*> before = scene.RootGameObjects();
    auto roots = BuildTree(context, *_resources, scene,
                           [&](TreeBuilder& builder) { root = builder.Build(node, nullptr, ""); });
    if (!roots) {
        for (GameObject* candidate : std::vector<GameObject*>(scene.RootGameObjects())) {
            if (std::find(before.begin(), before.end(), candidate) == before.end()) {
                Engine::Current()->Objects().DestroyObjectNow(*candidate);
            }
        }
        return Result<GameObject*>::Fail(roots.Error());
    }
    Transform& transform = root->GetTransform();
    if (placement.Parent != nullptr) {
        // Keeps the move under the new parent from waking the object before it has its final
        // place.
        Engine::Current()->Objects().Suspend();
        transform.SetParent(placement.Parent, false);
        Engine::Current()->Objects().Resume();
    }
    // World rotation and position are set after the parent, because world values are worked out
    // against it.
    if (placement.Rotation) {
        transform.SetRotation(*placement.Rotation);
    }
    if (placement.Position) {
        transform.SetPosition(*placement.Position);
    }
    // Comes last, so waking code sees the object in place.
    Engine::Current()->Objects().Activate(*root);
    return root;
}

} // namespace Platform
