/*
 * Converts vectors, rotations and poses between glm and Bullet and compares poses within a small
 * tolerance.
 */
#pragma once

#include <LinearMath/btTransform.h>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform::detail {

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
// The glm constructor takes w first, whereas Bullet's takes it last.
inline glm::quat ToGlm(const btQuaternion& q) {
    return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
            static_cast<float>(q.z())};
}
inline btTransform Pose(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}
// Origins may differ by less than 1e-6, as the squared length is compared. The absolute dot
// product makes q and -q equal, since both describe the same rotation.
inline bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12 &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0) < 1e-10;
}
inline bool IsIdentity(const btTransform& pose) {
    return SamePose(pose, btTransform::getIdentity());
}

} // namespace Platform::detail
