/*
 * Creates scene objects, attaches components to them, keeps the cached flag that says whether an
 * object is active in its hierarchy, and searches the loaded scenes. Attachments and activation
 * changes are passed to the current engine's Lifecycle, which runs the component callbacks, so an
 * engine must exist by then. Searches by name and by tag share one depth-first walk that reads the
 * cached flag.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"

#include <cassert>
#include <functional>

namespace Platform {
namespace {

Lifecycle& Objects() {
    assert(Engine::Current() != nullptr && "objects live in an engine");
    return Engine::Current()->Objects();
}

// Depth-first over active objects of every loaded scene; stops when visit returns true.
GameObject* FindActive(const std::function<bool(GameObject&)>& visit) {
    // A std::function lets the lambda call itself by name for the recursion.
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& object) -> GameObject* {
        // Rejecting a node here also skips everything below it.
        if (!object.ActiveInHierarchy() || object.IsDestroying()) {
            return nullptr;
        }
        if (visit(object)) {
            return &object;
        }
        for (Transform* child : object.GetTransform().Children()) {
            if (GameObject* found = walk(child->GetGameObject())) {
                return found;
            }
        }
        return nullptr;
    };
    for (const auto& scene : Engine::Current()->Scenes().Scenes()) {
        for (GameObject* root : scene->RootGameObjects()) {
            if (GameObject* found = walk(*root)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

GameObject::GameObject(std::string name, Scene* scene)
    : _name(std::move(name)), _scene(scene), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (scene == nullptr) {
        scene = Engine::Current()->Scenes().GetActiveScene();
    }
    if (scene == nullptr) {
        scene = Engine::Current()->Scenes().CreateScene("Untitled");
    }
    // Lifecycle::DestroyObjectNow deletes this object, so callers must not.
    auto* object = new GameObject(std::move(name), scene);
    scene->AddRoot(object);
    return object;
}

void GameObject::SetLayer(int layer) {
    // Keeps the layer usable as a bit position in the 32-bit masks that Layers::GetMask builds.
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    _layer = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry must be in place before Attached, which asks the
    // component for its object and may run Awake at once.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    Objects().Attached(*raw);
    return raw;
}

bool GameObject::IsRemoved(const Component& component) {
    return component._destroyed;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    // Reading only the parent's cached flag is enough because parents refresh before their
    // children. A child with its own flag set turns inactive under an inactive parent and returns
    // with it.
    const bool now = _activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    // An unchanged result ends the descent, since nothing below can change either.
    if (now == _activeInHierarchy) {
        return;
    }
    // Stored before the notification, because Lifecycle reads it to choose between enabling and
    // disabling.
    _activeInHierarchy = now;
    Objects().ObjectActivationChanged(*this);
    for (Transform* child : _transform.Children()) {
        child->GetGameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::MoveToScene(Scene* scene) {
    _scene = scene;
    for (Transform* child : _transform.Children()) {
        child->GetGameObject().MoveToScene(scene);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    // For "a/b/c" the first part is "a" and "b/c" is looked up below it. Only the first active "a"
    // is tried.
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    GameObject* head = FindActive([first](GameObject& object) { return object.Name() == first; });
    if (head == nullptr || slash == std::string_view::npos) {
        return head;
    }
    Transform* rest = head->GetTransform().Find(name.substr(slash + 1));
    return rest != nullptr ? &rest->GetGameObject() : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindActive([tag](GameObject& object) { return object.CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FindActive([&](GameObject& object) {
        if (object.CompareTag(tag)) {
            found.push_back(&object);
        }
        // Returning false keeps the walk going through all scenes.
        return false;
    });
    return found;
}

std::string GameObject::Path() const {
    const Transform* parent = _transform.Parent();
    return parent != nullptr ? parent->GetGameObject().Path() + "/" + _name : _name;
}

} // namespace Platform
