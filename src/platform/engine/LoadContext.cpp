#include "platform/engine/LoadContext.h"

#include "platform/engine/GameObject.h"

namespace Platform {

void LoadContext::Fail(std::string_view message) const {
    std::string where = _file;
    if (!_objectPath.empty()) {
        where += ": " + _objectPath;
    }
    if (!_field.empty()) {
        where += ": " + _field;
    }
    throw LoadError(where + ": " + std::string(message));
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve) {
    _deferred.push_back({_object, _objectPath, _field, std::move(resolve)});
}

void LoadContext::RunDeferred() {
    // Resolving may defer more (nested lists); run until none is left.
    for (size_t i = 0; i < _deferred.size(); ++i) {
        Deferred deferred = _deferred[i];
        _object = deferred.Object;
        _objectPath = deferred.ObjectPath;
        _field = deferred.Field;
        deferred.Resolve(*this);
    }
    _deferred.clear();
}

GameObject* LoadContext::ResolvePath(std::string_view path) const {
    GameObject* at = _object;
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        at = nullptr;
        for (GameObject* root : _roots) {
            if (root->Name() == rootName) {
                at = root;
                break;
            }
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    while (at != nullptr && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (step == "..") {
            Transform* parent = at->GetTransform().Parent();
            at = parent != nullptr ? &parent->GetGameObject() : nullptr;
        } else if (step != "." && !step.empty()) {
            Transform* child = at->GetTransform().Find(step);
            at = child != nullptr ? &child->GetGameObject() : nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

GameObject& LoadContext::RequirePath(std::string_view path) const {
    GameObject* found = ResolvePath(path);
    if (found == nullptr) {
        Fail("no object at \"" + std::string(path) + "\"");
    }
    return *found;
}

} // namespace Platform
