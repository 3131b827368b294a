/*
 * Spins an object by its rate times the frame time, about its own axis or around a world pivot
 * looked up at each turn. Update feeds Turn, which also takes an angle directly.
 */
#include "mechanics/motion/RotationObject.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

#include <glm/gtc/quaternion.hpp>

glm::vec3 RotationObject::AxisOf(int axis) {
    // The values are bits: 3, X and Y together, matches no case and gives the zero axis, on which
    // Turn does nothing.
    switch (axis) {
    case 1:
        return {1, 0, 0};
    case 2:
        return {0, 1, 0};
    case 4:
        return {0, 0, 1};
    default:
        return glm::vec3(0.0f);
    }
}

void RotationObject::Update() {
    if (rotationAxis != 0) {
        Turn(anglePerS * Platform::Time::DeltaTime());
    }
}

void RotationObject::Turn(float degrees) {
    const glm::vec3 axis = AxisOf(rotationAxis);
    if (axis == glm::vec3(0.0f)) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), axis);
    if (!rotateAroundPoint) {
        // Multiplied on the right, the turn is about the object's own axis; on the left, as below,
        // about the world's.
        transform.SetLocalRotation(transform.LocalRotation() * turn);
        return;
    }
    const glm::vec3 pivot = pointTransform != nullptr ? pointTransform->GetTransform().Position() : point;
    // A quarter turn about Y around the origin takes (1, 0, 0) to (0, 0, -1).
    transform.SetPositionAndRotation(pivot + turn * (transform.Position() - pivot),
                                     turn * transform.Rotation());
}

REFLECT_COMPONENT(RotationObject) {
    type.Field("rotationAxis", &RotationObject::rotationAxis)
        .Field("anglePerS", &RotationObject::anglePerS)
        .Field("rotateAroundPoint", &RotationObject::rotateAroundPoint)
        .Field("point", &RotationObject::point)
        .Field("pointTransform", &RotationObject::pointTransform);
}
