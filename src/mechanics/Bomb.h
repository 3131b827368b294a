#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Collider;
}

/// Kills the sausage that touches it and explodes; with anyObject any touch sets it off.
class Bomb final : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> ExplPatricles; ///< Shown where it blew up, for 3 s.
    bool anyObject = false;                            ///< Explodes on a collision with anything.
    float _bombForce = 10.0f;  ///< N·s on the part it hits (the knock when deaths are off).
    float _blastRadius = 0.0f; ///< Metres within which loose bodies are thrown; 0 throws none.
    float _blastForce = 0.0f;  ///< N·s at the centre, falling linearly to nothing at the radius.

    void Start() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

    /// Impulse on a loose body at this distance, N·s along the way out.
    [[nodiscard]] float BlastAt(float distance) const;
    [[nodiscard]] bool Exploded() const { return _exploded; }

private:
    void Explode();
    void ThrowLooseBodies();

    Platform::Ref<Platform::Collider> collider;
    bool _exploded = false;
};
