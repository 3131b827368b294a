#pragma once

#include "frame/GameEventsListener.h"
#include "mechanics/BodiesInside.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class BoxCollider;
class Rigidbody;
} // namespace Platform

/// A tank of water: bodies inside its box trigger are buoyed up, more the deeper they are, and slowed.
class Water final : public GameEventsListener {
public:
    Platform::Ref<Platform::GameObject>
        _bottomPoint;               ///< Depth of full buoyancy; the tank's bottom when not set.
    float _dragPower = 4.0f;        ///< Velocity is pulled toward v / _dragPower at a rate of one per second.
    float _maxPushingForce = 10.0f; ///< Newtons at the bottom point and below.
    float _minPushingForcce = 3.0f; ///< Newtons at the surface.
    float _noizeSpeed = 1.0f;       ///< Speed of the surface waves.
    float _noizePower = 1.0f;       ///< Depth of the wavy band under the surface, metres, and its strength.

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
    void Start() override;
    void FixedUpdate() override;
    void GameVictoryEvent(bool isStage) override;

    /// Upward force on a body at position, seconds of game time into the waves.
    [[nodiscard]] float PushingForce(glm::vec3 position, double time);
    /// Number of bodies inside.
    [[nodiscard]] int BodyCount() const { return _rigidsList.Count(); }

private:
    struct Bounds {
        glm::vec3 Min{0.0f};
        glm::vec3 Max{0.0f};
    };
    [[nodiscard]] Bounds WorldBounds();
    void Buoy(Platform::Rigidbody& body, float step);

    BodiesInside _rigidsList;
    double _wavesStart = 0.0; ///< Game seconds when the tank started; the waves run from there.
    Platform::Ref<Platform::BoxCollider> _borders;
};
