#pragma once

#include "mechanics/BodiesInside.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

namespace Platform {
class BoxCollider;
}

/// A box of wind along the fan's local z axis: strongest at the back face, falling linearly to
/// the minimum at the front. Pushes every body inside, not only the sausage.
class Fan final : public Platform::Component {
public:
    float _maxPushingForce = 10.0f;              ///< Newtons at the back face.
    float _minPushingForce = 3.0f;               ///< Newtons at the front face and beyond.
    bool _on = true;                             ///< A switched-off fan keeps its list but pushes nothing.
    Platform::Ref<Platform::GameObject> _blades; ///< Spun while the fan blows, if set.
    float _bladeSpeed = 720.0f;                  ///< Degrees per second of game time.

    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    void SetMinPushingForce(float power) { _minPushingForce = power; }
    void SetMaxPushingForce(float power) { _maxPushingForce = power; }
    void TurnOn() { _on = true; }
    void TurnOff() { _on = false; }
    void Toggle() { _on = !_on; }

    /// Force on a body at a world position, newtons (zero when switched off).
    [[nodiscard]] glm::vec3 ForceAt(glm::vec3 position);
    [[nodiscard]] const BodiesInside& Bodies() const { return _rigidsList; }

private:
    [[nodiscard]] Platform::BoxCollider* Borders();

    BodiesInside _rigidsList;
    Platform::Ref<Platform::BoxCollider> _borders;
};
