/*
 * Moves a camera rig after a tracked body part received from the game service's player event. The
 * event handler records the rig's starting pitch and height and sets the pose at once; FixedUpdate
 * then works out an aim from the part's position and eases the rig towards it. Following across
 * and following height are switched separately. The subscription begins in Start, ends on disable
 * and is renewed on a later enable.
 */
#include "visuals/CameraLook.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace {

/// Euler degrees in the engine's order: z first, then x, then y.
glm::quat Euler(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

/// Component-wise blend of two rotations, renormalised; takes the short way round.
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return glm::normalize(glm::quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                    from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

/// num / den, or the previous value when den is 0 (a rig authored with a zero span).
float Ratio(float num, float den, float previous) {
    return den != 0.0f ? num / den : previous;
}

} // namespace

void CameraLook::Start() {
    _started = true;
    Subscribe();
}

void CameraLook::OnEnable() {
    // On the first enable Start has not run yet and does the subscribing itself; this branch
    // serves later enables.
    if (_started) {
        Subscribe();
    }
}

void CameraLook::OnDisable() {
    Unsubscribe();
}

void CameraLook::Subscribe() {
    IGameService* game = Services::Game();
    // _subscribedTo doubles as the guard against adding the handler twice. Without a game service
    // nothing is recorded, so a later enable tries again.
    if (game == nullptr || _subscribedTo != nullptr) {
        return;
    }
    game->PlayerInitialized().Add(this, &CameraLook::PlayerInitialized);
    _subscribedTo = game;
}

void CameraLook::Unsubscribe() {
    // The pointer is compared before use: if the service has been replaced or is gone, only the
    // record is dropped.
    if (_subscribedTo != nullptr && _subscribedTo == Services::Game()) {
        _subscribedTo->PlayerInitialized().Remove(this, &CameraLook::PlayerInitialized);
    }
    _subscribedTo = nullptr;
}

void CameraLook::PlayerInitialized(PlayerController* player, Transform* part) {
    (void)player; // the tracked part comes with the event
    // A null part clears the target, and FixedUpdate then leaves the rig where it stands.
    target = part != nullptr ? &part->GetGameObject() : nullptr;
    if (part == nullptr) {
        return;
    }
    Transform& rig = GetTransform();
    // Read before the rig is moved below, because the tilt and lift are added to these values.
    startRotY = rig.LocalEulerAngles().x;
    startPosY = rig.LocalPosition().y;
    const glm::vec3 at = part->Position();
    if (LookX) {
        tarX = at.x;
        lerpX = Ratio(at.x + xMax, 2.0f * xMax, lerpX);
        rotY = Mathf::Lerp(-XcamAngle, XcamAngle, lerpX);
        posX = Mathf::Lerp(XcamPos, -XcamPos, lerpX);
    }
    if (LookY) {
        tarY = at.y;
        lerpY = Ratio(at.y - yMin, yMax, lerpY);
        rotX = Mathf::Lerp(YcamAngle, -YcamAngle, lerpY);
        posY = Mathf::Lerp(YcamPosMin, YcamPosMax, lerpY);
    }
    rig.SetLocalRotation(Euler(startRotY + rotX, rotY, 0.0f));
    rig.SetLocalPosition({posX, startPosY + posY, rig.LocalPosition().z});
}

void CameraLook::FixedUpdate() {
    const GameObject* tracked = target.Get();
    if (tracked == nullptr) {
        return;
    }
    const glm::vec3 at = tracked->GetTransform().Position();
    if (LookX) {
        tarX = at.x;
        // With xMax 10 and x at 5, lerpX is 15 / 20 = 0.75; the default angle and shift then give
        // rotY 2 and posX -0.5, so the rig shifts against the part's side.
        lerpX = Ratio(tarX + xMax, 2.0f * xMax, lerpX);
        rotY = Mathf::Lerp(-XcamAngle, XcamAngle, lerpX);
        posX = Mathf::Lerp(XcamPos, -XcamPos, lerpX);
    } else {
        rotY = 0.0f;
        posX = 0.0f;
    }
    if (LookY) {
        tarY = std::max(yMin, at.y);
        range = 0.0f;
        if (yMin < 0.0f && 0.0f < yMax) {
            range = std::abs(yMin) + std::abs(yMax);
            // Here abs(yMin) equals -yMin: with yMin -5, yMax 20 and a height of 5, lerpY is 10 /
            // 25 = 0.4, and the default YcamAngle gives rotX 0.8.
            lerpY = (tarY + std::abs(yMin)) / range;
        } else if (yMin > 0.0f && yMax > 0.0f) {
            range = yMax - yMin;
            lerpY = Ratio(tarY - yMin, range, lerpY);
        }
        rotX = Mathf::Lerp(YcamAngle, -YcamAngle, lerpY);
        posY = Mathf::Lerp(YcamPosMin, YcamPosMax, lerpY);
    } else {
        // With LookY off the rig still settles YcamPosMin above its starting height.
        rotX = 0.0f;
        posY = YcamPosMin;
    }
    // A step of 0.02 s at lerpSpeed 2 covers 0.04 of the remaining way, so the approach slows near
    // the aim; the clamp prevents overshoot at high speeds.
    const float k = Mathf::Clamp01(Time::FixedDeltaTime() * lerpSpeed);
    Transform& rig = GetTransform();
    rig.SetLocalRotation(Nlerp(rig.LocalRotation(), Euler(startRotY + rotX, rotY, 0.0f), k));
    const glm::vec3 current = rig.LocalPosition();
    rig.SetLocalPosition(glm::mix(current, glm::vec3(posX, startPosY + posY, current.z), k));
}

REFLECT_COMPONENT(CameraLook) {
    type.Field("DrawGizmos", &CameraLook::DrawGizmos)
        .Field("LookY", &CameraLook::LookY)
        .Field("LookX", &CameraLook::LookX)
        .Field("XcamAngle", &CameraLook::XcamAngle)
        .Field("XcamPos", &CameraLook::XcamPos)
        .Field("xMax", &CameraLook::xMax)
        .Field("YcamAngle", &CameraLook::YcamAngle)
        .Field("YcamPosMin", &CameraLook::YcamPosMin)
        .Field("YcamPosMax", &CameraLook::YcamPosMax)
        .Field("yMin", &CameraLook::yMin)
        .Field("yMax", &CameraLook::yMax)
        .Field("lerpSpeed", &CameraLook::lerpSpeed)
        .Field("target", &CameraLook::target);
}
