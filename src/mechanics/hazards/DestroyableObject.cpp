/*
 * Swaps an intact object for loose pieces when a strong enough hit comes from an accepted
 * collider. Awake collects the other bodies and colliders in the hierarchy and parks them, kept
 * apart from the object's own pair. Break releases those pieces and shuts the own pair down, so it
 * needs Awake to have run first. Once broken, the object ignores further collisions.
 */
#include "mechanics/hazards/DestroyableObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

using namespace Platform;

namespace {

/// Game seconds the break effect stays.
constexpr float PARTICLES_LIFETIME = 4.0f;

// Vectors too short to have a direction yield the fallback instead of a division by nearly zero.
glm::vec3 NormalisedOr(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

} // namespace

void DestroyableObject::Awake() {
    // The generator belongs to this object, so random draws made elsewhere do not shift its
    // sequence.
    _random.seed(static_cast<std::uint32_t>(_scatterSeed));
    _parentCollider = GetComponent<Collider>();
    _parentRigidbody = GetComponent<Rigidbody>();
    // The pieces wait, still and switched off, until the object breaks.
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>(true)) {
        if (body != _parentRigidbody.Get()) {
            body->IsKinematic = true;
            _rigidbodies.emplace_back(body);
        }
    }
    for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>(true)) {
        if (collider != _parentCollider.Get()) {
            collider->SetEnabled(false);
            _colliders.emplace_back(collider);
        }
    }
}

void DestroyableObject::OnCollisionEnter(const Collision& collision) {
    if (!_broken && collision.GameObject != nullptr && MayBreak(collision)) {
        Break(*collision.GameObject);
    }
}

// Tests strength first, then who hit. With _breakImpulse at 3, a hit of exactly 3 is refused and
// 3.1 goes on; at 0 even a hit without impulse does. With _destoryByAll off and an empty list, no
// collision breaks it.
bool DestroyableObject::MayBreak(const Collision& collision) const {
    if (glm::length(collision.Impulse) <= _breakImpulse && _breakImpulse > 0.0f) {
        return false;
    }
    return _destoryByAll || std::find(_canDestroyObjects.begin(), _canDestroyObjects.end(),
                                      collision.Collider) != _canDestroyObjects.end();
}

void DestroyableObject::Break(GameObject& breaker) {
    // Break does not test this flag itself, so a direct caller should check Broken() first.
    _broken = true;
    for (const auto& look : _defaultObjects) {
        if (look) {
            look->SetActive(false);
        }
    }
    // Switched on before the scatter, so that pieces under these objects are active when they are
    // pushed.
    for (const auto& look : _fracturedObjects) {
        if (look) {
            look->SetActive(true);
        }
    }
    // Off before the pieces' colliders come on, or they would start out overlapping it.
    if (Collider* own = _parentCollider.Get()) {
        own->SetEnabled(false);
    }
    if (Rigidbody* own = _parentRigidbody.Get()) {
        own->IsKinematic = true;
    }
    // If both positions coincide, the pieces go upward.
    ScatterPieces(NormalisedOr(GetTransform().Position() - breaker.GetTransform().Position(), {0, 1, 0}));
    if (GameObject* particles = _destroyParticles.Get()) {
        // Detached so that the effect does not vanish if this object is switched off or destroyed
        // meanwhile.
        particles->GetTransform().SetParent(nullptr);
        particles->SetActive(true);
        Destroy(particles, PARTICLES_LIFETIME);
    }
}

void DestroyableObject::ScatterPieces(glm::vec3 away) {
    for (const auto& collider : _colliders) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
    for (const auto& piece : _rigidbodies) {
        if (Rigidbody* body = piece.Get()) {
            // A kinematic body ignores forces, so this must precede the impulse.
            body->IsKinematic = false;
            // Adding two unit vectors keeps each piece within 90 degrees of away. For away (1, 0,
            // 0) and a random (0, 1, 0), a force of 5 gives about (3.5, 3.5, 0). If they cancel
            // out, away itself is used.
            body->AddForce(NormalisedOr(away + RandomDirection(), away) * _destoryForce, ForceMode::Impulse);
        }
    }
}

// Normally distributed components favour no direction, unlike uniform ones, which would crowd
// toward a cube's corners.
glm::vec3 DestroyableObject::RandomDirection() {
    std::normal_distribution<float> axis(0.0f, 1.0f);
    const glm::vec3 v(axis(_random), axis(_random), axis(_random));
    return NormalisedOr(v, {0, 1, 0});
}

REFLECT_COMPONENT(DestroyableObject) {
    type.Field("_destoryByAll", &DestroyableObject::_destoryByAll)
        .Field("_canDestroyObjects", &DestroyableObject::_canDestroyObjects)
        .Field("_destoryForce", &DestroyableObject::_destoryForce)
        .Field("_breakImpulse", &DestroyableObject::_breakImpulse)
        .Field("_destroyParticles", &DestroyableObject::_destroyParticles)
        .Field("_defaultObjects", &DestroyableObject::_defaultObjects)
        .Field("_fracturedObjects", &DestroyableObject::_fracturedObjects)
        .Field("_scatterSeed", &DestroyableObject::_scatterSeed);
}
