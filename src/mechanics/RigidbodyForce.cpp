/*
 * Adds an upward force to the body found in Awake on each frame that reports D as newly pressed;
 * without a body the key does nothing.
 */
#include "mechanics/RigidbodyForce.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

void RigidbodyForce::Awake() {
    _rigidbody = GetComponent<Platform::Rigidbody>();
}

void RigidbodyForce::Update() {
    if (Platform::Input::GetKeyDown(Platform::KeyCode::D)) {
        if (Platform::Rigidbody* body = _rigidbody.Get()) {
            body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * Force);
        }
    }
}

REFLECT_COMPONENT(RigidbodyForce) {
    type.Field("Force", &RigidbodyForce::Force);
}
