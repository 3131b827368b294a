/*
 * Keeps each object's pose relative to its parent and derives the world pose from the chain of
 * parents. Local values are the stored truth; world setters convert into the parent's space first.
 * Each change goes through Invalidate, which marks the subtree's cached matrices stale, and
 * LocalToWorldMatrix rebuilds them on demand. Reparenting also keeps the child lists and the
 * scene's root list in step.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform {
namespace {

// Euler angles apply z, then x, then y, the usual order for a y-up game world.
glm::quat QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = degrees * Mathf::DEG2RAD;
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// fmod keeps the sign of its input, hence the correction: -90 becomes 270, and 450 becomes 90.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Reads the angles back from the matrix of y * x * z, where row 1, column 2 holds -sin(x). As asin
// gives x between -90 and 90, angles may return as a different but equal set: (100, 0, 0) comes
// back as about (80, 180, 180).
glm::vec3 EulerFromQuat(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm matrices are indexed by column first.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the value slightly past 1, for which asin would return NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or -90, y and z turn about the same axis, so z stays 0 and y takes the
        // whole turn: (90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(x * Mathf::RAD2DEG), WrapDegrees(y * Mathf::RAD2DEG),
            WrapDegrees(z * Mathf::RAD2DEG)};
}

} // namespace

// Visits the whole subtree even if it is already dirty, because the version of each descendant
// must grow on every move.
void Transform::Invalidate() {
    _worldDirty = true;
    ++_version;
    for (Transform* child : _children) {
        child->Invalidate();
    }
}

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    Invalidate();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return EulerFromQuat(_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

// Scale applies first, then rotation, then translation, then the parent's matrix. The reference
// points at the cache, so its contents change when the matrix is next rebuilt.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        _localToWorld = _parent != nullptr ? _parent->LocalToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _localToWorld;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

glm::quat Transform::Rotation() const {
    // Composed from the rotations alone, since scale in the matrix would distort its axes.
    return _parent != nullptr ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

glm::vec3 Transform::LossyScale() const {
    return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

// Inverts the parent's full matrix, so no parent scale may be zero. Under an unrotated parent at
// (10, 0, 0) with scale 2, world (14, 0, 0) is stored as (2, 0, 0).
void Transform::SetPosition(glm::vec3 position) {
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(position) : position;
    Invalidate();
}

void Transform::SetRotation(glm::quat rotation) {
    _localRotation =
        glm::normalize(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
    Invalidate();
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

glm::vec3 Transform::EulerAngles() const {
    return EulerFromQuat(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

// Uses rotation only, so the length of the vector is kept and scale has no effect.
glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Rotate(glm::vec3 localEulerDegrees) {
    // Multiplying on the right turns the object about its own axes; the setter normalizes, so
    // repeated small turns do not build up error.
    SetLocalRotation(_localRotation * QuatFromEuler(localEulerDegrees));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 forward = target - Position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(forward) < 1e-6f) {
        return;
    }
    // quatLookAt looks down -z; our forward is +z.
    SetRotation(glm::quatLookAt(-glm::normalize(forward), worldUp));
}

Transform* Transform::Root() {
    Transform* at = this;
    while (at->_parent != nullptr) {
        at = at->_parent;
    }
    return at;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? _children[static_cast<size_t>(index)] : nullptr;
}

// For a root this is the place in the scene's root list, so a root must belong to a scene.
int Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        const auto& roots = _owner->GetScene()->RootGameObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), _owner) - roots.begin());
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts the list without this child. With A, B, C, moving A to 1 gives B, A, C,
    // while 3 is clamped to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent != nullptr) {
        SetSiblingIndex(_parent->ChildCount());
    }
}

// Each path segment takes the first child with that exact name, without backtracking to a later
// namesake. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->_children) {
            if (child->_owner->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as a child of itself, which lets SetParent refuse itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// Only unlinks from the parent or the scene's root list; SetParent does the relinking and
// invalidation.
void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else if (_owner->GetScene() != nullptr) {
        _owner->GetScene()->RemoveRoot(_owner);
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    assert((parent == nullptr || !parent->IsChildOf(*this)) && "an object cannot become its own descendant");
    if (parent != nullptr && parent->IsChildOf(*this)) {
        return;
    }
    // The world pose must be read before detaching, while the old parent still defines it.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    DetachFromParent();
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
        _owner->MoveToScene(parent->_owner->GetScene());
    } else if (_owner->GetScene() != nullptr) {
        _owner->GetScene()->AddRoot(_owner);
    }

    if (keepWorldPose) {
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 becomes local 3; an axis where the parent's
        // scale is 0 keeps the world value. The setters below pass the change on to the children.
        _localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        _worldDirty = true;
        SetRotation(rotation);
        SetPosition(position);
    } else {
        // The local values stay the same, but under a new parent they give a new world pose.
        Invalidate();
    }
    _owner->RefreshActiveInHierarchy();
}

} // namespace Platform
