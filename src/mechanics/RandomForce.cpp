/*
 * Pushes every listed body once at start, with a shared strength and a separate random vector
 * each.
 */
#include "mechanics/RandomForce.h"

#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

void RandomForce::Start() {
    const float strength = Platform::Random::Range(minForce, maxForce);
    for (const auto& ref : rigidbodies) {
        // The vector's length varies up to 1, so strength is an upper bound before weighting: 10 *
        // (0.5, 0, 0) with axis (2, 1, 1) gives (10, 0, 0).
        const glm::vec3 p = Platform::Random::InsideUnitSphere();
        if (Platform::Rigidbody* body = ref.Get()) {
            body->AddForce(strength * p * axis);
        }
    }
}

REFLECT_COMPONENT(RandomForce) {
    type.Field("axis", &RandomForce::axis)
        .Field("minForce", &RandomForce::minForce)
        .Field("maxForce", &RandomForce::maxForce)
        .Field("rigidbodies", &RandomForce::rigidbodies);
}
