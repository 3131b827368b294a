#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;
class Resources;

/// A data file could not be loaded; the message names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the loader is in a data file, and the references it resolves once every object exists.
class LoadContext {
public:
    LoadContext(std::string file, Resources& resources) : _file(std::move(file)), _resources(&resources) {}

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] Resources& Assets() const { return *_resources; }
    /// The object whose fields are being read (relative paths start here).
    [[nodiscard]] GameObject* CurrentObject() const { return _object; }
    void SetCurrent(GameObject* object, std::string objectPath) {
        _object = object;
        _objectPath = std::move(objectPath);
    }
    void SetField(std::string field) { _field = std::move(field); }

    /// Throws a LoadError naming file, object path and field.
    [[noreturn]] void Fail(std::string_view message) const;

    /// Runs once the whole tree exists (references to other objects), with this place restored.
    void Defer(std::function<void(LoadContext&)> resolve);
    void RunDeferred();

    /// Finds an object by path from the current object: "Child/Grand", "../Sibling", "." or "/Root/Child".
    [[nodiscard]] GameObject* ResolvePath(std::string_view path) const;
    /// Like ResolvePath, but fails the load when nothing is there.
    [[nodiscard]] GameObject& RequirePath(std::string_view path) const;

    /// The roots of the tree being loaded, for paths that start with '/'.
    void SetRoots(std::vector<GameObject*> roots) { _roots = std::move(roots); }

private:
    struct Deferred {
        GameObject* Object;
        std::string ObjectPath;
        std::string Field;
        std::function<void(LoadContext&)> Resolve;
    };
    std::string _file;
    Resources* _resources;
    GameObject* _object = nullptr;
    std::string _objectPath;
    std::string _field;
    std::vector<GameObject*> _roots;
    std::vector<Deferred> _deferred;
};

} // namespace Platform
