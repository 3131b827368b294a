/*
 * Tracks the bodies inside the trigger and, on each physics step, pushes them upward and then
 * damps their velocity. The force follows a body's height between the top of the box and the
 * bottom point, with a noise ripple near the surface. World bounds are worked out for each query,
 * so the tank may move or turn.
 */
#include "mechanics/hazards/Water.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

using namespace Platform;

void Water::OnTriggerEnter(Collider& other) {
    _rigidsList.Add(other.AttachedRigidbody());
}

void Water::OnTriggerExit(Collider& other) {
    _rigidsList.Remove(other.AttachedRigidbody());
}

void Water::Start() {
    // The waves run on the level's own clock, so a tank moves the same however long the game ran before.
    _wavesStart = Time::GameTime();
}

void Water::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    _rigidsList.ForEach([this, step](Rigidbody& body) { Buoy(body, step); });
}

void Water::Buoy(Rigidbody& body, float step) {
    body.AddForce({0.0f, PushingForce(body.Position(), Time::GameTime() - _wavesStart), 0.0f});
    if (_dragPower <= 0.0f) {
        return; // no drag rather than a division by zero
    }
    const glm::vec3 v = body.Velocity();
    // With _dragPower 4, a speed of 8 and a step of 0.02, the target is 2 and the new speed 7.88.
    // The clamp keeps a step above one second from overshooting the target.
    body.SetVelocity(v + (v / _dragPower - v) * std::clamp(step, 0.0f, 1.0f));
}

float Water::PushingForce(glm::vec3 position, double time) {
    const Bounds bounds = WorldBounds();
    const float top = bounds.Max.y;
    const float bottom = _bottomPoint ? _bottomPoint->GetTransform().Position().y : bounds.Min.y;
    // With the top at 2, the bottom at -2 and a body at 0, depth is 0.5, and forces of 3 and 10
    // give 6.5. A tank without height counts as full depth, which avoids dividing by zero.
    float depth = bottom == top ? 1.0f : Mathf::Clamp01((position.y - top) / (bottom - top));
    // Inside the band the wave scales depth by a factor between about -_noizePower and
    // +_noizePower, so the force can dip below the minimum. At or above the surface depth is 0,
    // and the wave has no effect.
    if (position.y > top - _noizePower) {
        // Runs from 0 at the largest x to 1 at the smallest, so the ripple changes faster toward
        // the smallest x.
        const float along = Mathf::InverseLerp(bounds.Max.x, bounds.Min.x, position.x);
        const float wave = Mathf::PerlinNoise(static_cast<float>(time) * _noizeSpeed * along, 0.0f);
        depth *= _noizePower * (2.0f * wave - 1.0f);
    }
    return _minPushingForcce + depth * (_maxPushingForce - _minPushingForcce);
}

Water::Bounds Water::WorldBounds() {
    if (!_borders) {
        _borders = GetComponent<BoxCollider>();
    }
    const BoxCollider* box = _borders.Get();
    const Transform& transform = GetTransform();
    if (box == nullptr) {
        const glm::vec3 at = transform.Position();
        return {at, at};
    }
    // Starts inside out, so the first corner replaces both limits.
    Bounds bounds{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the side on x, y and z: corner 5 is (+, -, +). All eight are
        // needed because in a turned box any corner may be the highest.
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 world = transform.TransformPoint(box->Center + sign * box->Size);
        bounds.Min = glm::min(bounds.Min, world);
        bounds.Max = glm::max(bounds.Max, world);
    }
    return bounds;
}

void Water::GameVictoryEvent(bool) {
    GetGameObject().SetActive(false);
}

REFLECT_COMPONENT(Water) {
    type.Field("_bottomPoint", &Water::_bottomPoint)
        .Field("_dragPower", &Water::_dragPower)
        .Field("_maxPushingForce", &Water::_maxPushingForce)
        .Field("_minPushingForcce", &Water::_minPushingForcce)
        .Field("_noizeSpeed", &Water::_noizeSpeed)
        .Field("_noizePower", &Water::_noizePower);
}
