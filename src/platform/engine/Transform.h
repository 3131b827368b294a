#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;

/// Position, rotation and scale of an object relative to its parent, and its place in the hierarchy.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& GetGameObject() const { return *_owner; }

    [[nodiscard]] glm::vec3 LocalPosition() const { return _localPosition; }
    [[nodiscard]] glm::quat LocalRotation() const { return _localRotation; }
    [[nodiscard]] glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);
    /// Local rotation as Euler angles in degrees (x, y, z applied in z, x, y order).
    [[nodiscard]] glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    /// Scale of the object in world space, ignoring any skew from rotated parents.
    [[nodiscard]] glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    [[nodiscard]] glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);

    [[nodiscard]] glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    [[nodiscard]] glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    [[nodiscard]] const glm::mat4& LocalToWorldMatrix() const;
    [[nodiscard]] glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
    [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 world) const;
    void Translate(glm::vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(glm::vec3 localEulerDegrees);
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    [[nodiscard]] Transform* Parent() const { return _parent; }
    /// Re-parents; with keepWorldPose the object stays where it is in the world.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    [[nodiscard]] Transform* Root();
    [[nodiscard]] std::span<Transform* const> Children() const { return _children; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Direct child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    /// Grows whenever this transform or an ancestor moves; physics compares it to spot teleports.
    [[nodiscard]] std::uint64_t Version() const { return _version; }

private:
    friend class GameObject;
    friend class Lifecycle;
    void Invalidate();
    void DetachFromParent();

    GameObject* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable bool _worldDirty = true;
    std::uint64_t _version = 1;
};

} // namespace Platform
