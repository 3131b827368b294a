#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Component;
class Scene;

/// A named node of a scene: a transform, an active flag and the components attached to it.
class GameObject final : public Object {
public:
    /// Creates an empty active object at the root of the scene (the active scene when null).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);

    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// Layer number 0..31 (names in Layers).
    [[nodiscard]] int Layer() const { return _layer; }
    void SetLayer(int layer);

    [[nodiscard]] Transform& GetTransform() { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const { return _transform; }
    [[nodiscard]] Scene* GetScene() const { return _scene; }

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates this object and so its children; runs OnEnable/OnDisable.
    void SetActive(bool active);
    /// True once Destroy was called on it or an ancestor (it still exists until the frame ends).
    [[nodiscard]] bool IsDestroying() const { return _destroying; }

    /// Adds a component of type T; Awake and OnEnable run at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    /// Adds a component created elsewhere (the scene loader creates them by type name).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !IsRemoved(*component)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        CollectComponents(result);
        return result;
    }
    /// Searches this object, then its children depth first.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : _transform.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    /// Searches this object, then its ancestors.
    template <typename T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* at = &_transform; at != nullptr; at = at->Parent()) {
            const GameObject& object = at->GetGameObject();
            if (includeInactive || object._activeInHierarchy) {
                if (T* found = object.GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// First active object of that name in any loaded scene ("a/b" finds child b of a).
    static GameObject* Find(std::string_view name);
    /// First active object with that tag in any loaded scene.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// The template this object was made from, if it is a template's root ("" otherwise).
    [[nodiscard]] const std::string& TemplateName() const { return _templateName; }
    void SetTemplateName(std::string name) { _templateName = std::move(name); }

    /// Path of names from the scene root, for messages ("Level/Table/Leg").
    [[nodiscard]] std::string Path() const;

private:
    friend class Transform;
    friend class Scene;
    friend class Lifecycle;
    friend class Component;

    GameObject(std::string name, Scene* scene);
    Component* Attach(std::unique_ptr<Component> component);
    static bool IsRemoved(const Component& component);
    void RefreshActiveInHierarchy();
    void MoveToScene(Scene* scene);

    template <typename T>
    void CollectComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !IsRemoved(*component)) {
                out.push_back(typed);
            }
        }
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        CollectComponents(out);
        for (Transform* child : _transform.Children()) {
            child->GetGameObject().CollectInChildren(out, includeInactive);
        }
    }

    std::string _name;
    std::string _tag = "Untagged";
    std::string _templateName;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    Scene* _scene = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Platform
