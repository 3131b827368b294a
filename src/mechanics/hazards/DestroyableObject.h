#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <random>
#include <vector>

namespace Platform {
class Rigidbody;
} // namespace Platform

/// Something that shatters when hit: its intact look gives way to pieces that fly apart with bodies of their
/// own.
class DestroyableObject final : public Platform::Component {
public:
    bool _destoryByAll = false;                                        ///< Any collider breaks it.
    std::vector<Platform::Ref<Platform::Collider>> _canDestroyObjects; ///< Otherwise only these do.
    float _destoryForce = 5.0f;                                        ///< Impulse given to each piece, N·s.
    float _breakImpulse = 0.0f; ///< A hit must push harder than this to break it, N·s; 0 breaks on any touch.
    Platform::Ref<Platform::GameObject> _destroyParticles;              ///< Effect shown where it broke.
    std::vector<Platform::Ref<Platform::GameObject>> _defaultObjects;   ///< The intact look.
    std::vector<Platform::Ref<Platform::GameObject>> _fracturedObjects; ///< The broken look.
    /// Seeds the pieces' random directions: a level breaks the same way however it was reached.
    int _scatterSeed = 1;

    void Awake() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

    /// Shatters it, the pieces flying away from the breaker.
    void Break(Platform::GameObject& breaker);

    [[nodiscard]] bool Broken() const { return _broken; }
    [[nodiscard]] const std::vector<Platform::Ref<Platform::Rigidbody>>& Pieces() const {
        return _rigidbodies;
    }

private:
    [[nodiscard]] bool MayBreak(const Platform::Collision& collision) const;
    void ScatterPieces(glm::vec3 away);
    [[nodiscard]] glm::vec3 RandomDirection();

    std::vector<Platform::Ref<Platform::Rigidbody>> _rigidbodies;
    std::vector<Platform::Ref<Platform::Collider>> _colliders;
    Platform::Ref<Platform::Collider> _parentCollider;
    Platform::Ref<Platform::Rigidbody> _parentRigidbody;
    bool _broken = false;
    std::mt19937 _random;
};
