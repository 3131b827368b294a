/*
 * Carries the sausage or a single body from an entry trigger to the paired exit. The entry records
 * velocities and an offset in its own frame, then starts Spawn as a routine on the exit portal,
 * which turns them to its own facing and places the traveller. Both ends clear _canTeleport during
 * a transfer, so arriving at the exit does not send the traveller straight back. Each end opens
 * again through Reload.
 */
#include "mechanics/Portal.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Flips the part of v along n and keeps the rest; n must have unit length. With n = (1, 0, 0), (3,
// 2, 0) becomes (-3, 2, 0).
glm::vec3 Reflect(glm::vec3 v, glm::vec3 n) {
    return v - 2.0f * glm::dot(v, n) * n;
}

/// The rotation that turns +z onto forward with up kept as near world up as it can be.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // Looking straight along up leaves no sideways axis; the play plane's normal gives one.
    if (glm::length(x) < 1e-5f) {
        x = glm::cross(glm::vec3(0.0f, 0.0f, -1.0f), z);
    }
    x = glm::normalize(x);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

} // namespace

void Portal::OnTriggerEnter(Platform::Collider& other) {
    if (_onlyOut || !_canTeleport || _connectedPortal.Get() == nullptr) {
        return;
    }
    // The player is looked for first, because a body part would otherwise be sent alone as an
    // ordinary body.
    if (PlayerController* player = other.GetGameObject().GetComponentInParent<PlayerController>()) {
        TeleportPlayer(*player);
    } else if (Platform::Rigidbody* body = other.AttachedRigidbody()) {
        TeleportBody(*body);
    }
}

void Portal::TeleportPlayer(PlayerController& player) {
    Platform::Transform& root = player.GetTransform();
    Platform::Transform* outside = root.Parent();
    // The parts leave the root while it moves to the centre part, so only the root moves.
    for (const auto& part : player.BodyParts) {
        if (part) {
            part->GetTransform().SetParent(outside, true);
        }
    }
    root.SetPositionAndRotation(player.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (const auto& part : player.BodyParts) {
        if (part) {
            part->GetTransform().SetParent(&root, true);
        }
    }
    const glm::quat toLocal = glm::inverse(GetTransform().Rotation());
    const glm::vec3 forward = GetTransform().Forward();
    PortalData data;
    data.Player = &player;
    for (const auto& part : player.BodyParts) {
        // An empty part still adds a zero entry, so the indices keep matching BodyParts when Spawn
        // hands the velocities back.
        data.Velocities.push_back(part ? toLocal * Reflect(part->Velocity(), forward) : glm::vec3(0.0f));
    }
    // The offset points from the traveller to the portal, which is why ExitPosition subtracts it.
    data.Position = toLocal * (GetTransform().Position() - root.Position());
    Send(std::move(data));
}

void Portal::TeleportBody(Platform::Rigidbody& body) {
    const glm::quat toLocal = glm::inverse(GetTransform().Rotation());
    PortalData data;
    data.Body = &body;
    data.Velocities.push_back(toLocal * body.Velocity());
    data.Position = toLocal * (GetTransform().Position() - body.Position());
    Send(std::move(data));
}

void Portal::Send(PortalData data) {
    _canTeleport = false;
    Replay(_inParticles);
    _connectedPortal->StartRoutine(_connectedPortal->Spawn(std::move(data)));
    StartRoutine(Reload());
}

// Returns the midpoint between the exit's unit forward and the turned velocity, so a fast
// traveller loses about half its speed and one at rest still leaves at 0.5 m/s. For an exit facing
// (1, 0, 0) and a body entering head-on at 10 m/s, recorded is (0, 0, -10), u is (10, 0, 0) and
// the result is (5.5, 0, 0). The sausage's sign is flipped because TeleportPlayer has already
// reflected its velocities.
glm::vec3 Portal::ExitVelocity(glm::vec3 recorded, bool sausage) const {
    const glm::vec3 forward = GetTransform().Forward();
    const glm::vec3 w = sausage ? -recorded : recorded;
    const glm::vec3 u = LookRotation(-forward, glm::vec3(0.0f, 1.0f, 0.0f)) * Reflect(w, forward);
    return forward + 0.5f * (u - forward);
}

glm::vec3 Portal::ExitPosition(glm::vec3 recordedOffset) const {
    return GetTransform().Position() - GetTransform().Rotation() * recordedOffset +
           EXIT_DISTANCE * GetTransform().Forward();
}

float Portal::Clamped(float speed) const {
    return _MaxVelocity != 0.0f ? std::min(speed, _MaxVelocity) : speed;
}

Platform::Routine Portal::Spawn(PortalData data) {
    _canTeleport = false;
    Replay(_outParticles);
    std::vector<glm::vec3> velocities;
    for (const glm::vec3& w : data.Velocities) {
        const glm::vec3 v = ExitVelocity(w, data.Player != nullptr);
        const float speed = glm::length(v);
        // Scaling by the ratio shortens the vector but keeps its direction; a zero vector is
        // passed through to avoid dividing by zero.
        velocities.push_back(speed > 0.0f ? v * (Clamped(speed) / speed) : v);
    }
    if (data.Player == nullptr) {
        if (Platform::Rigidbody* body = data.Body.Get(); body != nullptr && !velocities.empty()) {
            body->SetVelocity(velocities.front());
            body->SetPosition(ExitPosition(data.Position));
        }
        co_await Reload();
        co_return;
    }
    // The sausage is moved in stages: bodies kinematic, root placed, a physics step and a frame
    // waited, bodies dynamic, another wait, then velocities. This keeps physics from driving the
    // parts while the root jumps.
    PlayerController* player = data.Player;
    const auto& bodies = player->AllBodies();
    for (const auto& body : bodies) {
        if (body) {
            body->IsKinematic = true;
        }
    }
    glm::vec3 at = ExitPosition(data.Position);
    at.z = 0.0f; // the sausage always lands in the play plane
    // Keeps the root's z along world z and turns its y axis to the exit's forward, when that
    // forward lies in the play plane.
    player->GetTransform().SetPositionAndRotation(
        at, LookRotation(glm::vec3(0.0f, 0.0f, 1.0f), GetTransform().Forward()));
    co_await Platform::WaitForFixedUpdate();
    co_await Platform::NextFrame();
    for (const auto& body : bodies) {
        if (body) {
            body->IsKinematic = false;
        }
    }
    co_await Platform::WaitForFixedUpdate();
    co_await Platform::NextFrame();
    // Velocities come last, once the parts are dynamic again; spin is cleared so none is carried
    // through.
    for (size_t i = 0; i < player->BodyParts.size() && i < velocities.size(); ++i) {
        if (Platform::Rigidbody* part = player->BodyParts[i].Get()) {
            part->SetVelocity(velocities[i]);
            part->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    co_await Reload();
}

// Waits in real time, so slow motion does not keep the portal closed longer.
Platform::Routine Portal::Reload() {
    co_await Platform::WaitForSecondsRealtime(RELOAD_TIME);
    _canTeleport = true;
}

// Switching off first gives an effect that is still shown a fresh activation.
void Portal::Replay(const Platform::Ref<Platform::GameObject>& effect) {
    if (Platform::GameObject* shown = effect.Get()) {
        shown->SetActive(false);
        shown->SetActive(true);
    }
}

REFLECT_COMPONENT(Portal) {
    type.Field("_inParticles", &Portal::_inParticles)
        .Field("_outParticles", &Portal::_outParticles)
        .Field("_MaxVelocity", &Portal::_MaxVelocity)
        .Field("_connectedPortal", &Portal::_connectedPortal)
        .Field("_onlyOut", &Portal::_onlyOut);
}
