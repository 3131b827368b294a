#pragma once

#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace Platform {

/// A loaded scene: the root objects that came with it or were created in it.
class Scene final : public Object {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene() override;

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Position in the build list, or -1 for a scene made at run time.
    [[nodiscard]] int BuildIndex() const { return _buildIndex; }
    [[nodiscard]] bool IsLoaded() const { return _loaded; }
    [[nodiscard]] const std::vector<GameObject*>& RootGameObjects() const { return _roots; }

    /// Every component of type T on objects of this scene, depth first.
    template <typename T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (GameObject* root : _roots) {
            for (T* found : root->GetComponentsInChildren<T>(includeInactive)) {
                result.push_back(found);
            }
        }
        return result;
    }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    void AddRoot(GameObject* object) { _roots.push_back(object); }
    void RemoveRoot(GameObject* object);

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<GameObject*> _roots;
};

} // namespace Platform
