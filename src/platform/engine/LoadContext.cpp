/*
 * Keeps track of the place a load has reached and uses it to word errors and to resolve paths
 * between objects. Work handed to Defer is stored with the object, path and field current at that
 * moment, and RunDeferred puts them back before each call. The roots have to be set before a path
 * that starts or climbs above them is resolved.
 */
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
        // The entry is copied because Resolve may call Defer, and a growing vector would move the
        // element away under the running call.
        Deferred deferred = _deferred[i];
        _object = deferred.Object;
        _objectPath = deferred.ObjectPath;
        _field = deferred.Field;
        deferred.Resolve(*this);
    }
    _deferred.clear();
}

GameObject* LoadContext::ResolvePath(std::string_view path) const {
    // "At the top" stands above the roots, so "../Sibling" works between root objects too.
    GameObject* at = _object;
    // From root A, "../B" turns at into null and atTop into true, so step B is looked up among
    // _roots; a second ".." there gives null.
    bool atTop = false;
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        atTop = true;
        at = nullptr;
    }
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step == "." || step.empty()) {
            continue;
        }
        if (step == "..") {
            if (atTop || at == nullptr) {
                return nullptr;
            }
            Transform* parent = at->GetTransform().Parent();
            at = parent != nullptr ? &parent->GetGameObject() : nullptr;
            atTop = parent == nullptr;
            continue;
        }
        if (atTop) {
            at = nullptr;
            for (GameObject* root : _roots) {
                if (root->Name() == step) {
                    at = root;
                    break;
                }
            }
            atTop = false;
        } else {
            Transform* child = at->GetTransform().Find(step);
            at = child != nullptr ? &child->GetGameObject() : nullptr;
        }
        if (at == nullptr) {
            return nullptr;
        }
    }
    // An empty path or "." gives the current object, while "/" alone ends above the roots and
    // names none.
    return atTop ? nullptr : at;
}

GameObject& LoadContext::RequirePath(std::string_view path) const {
    GameObject* found = ResolvePath(path);
    if (found == nullptr) {
        Fail("no object at \"" + std::string(path) + "\"");
    }
    return *found;
}

} // namespace Platform
