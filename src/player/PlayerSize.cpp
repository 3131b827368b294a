/*
 * Resizes the body and lifts its parts into a row. A size type becomes a multiplier, which the
 * float overload of SetSize applies to the masses and the root's scale. Outside initialisation
 * that overload also straightens the body, by detaching the parts, placing the root and putting
 * the parts back in their stored local poses. AllPartsUp is separate and eases the parts a step
 * further on each call.
 */
#include "player/PlayerController.h"

#include "frame/IGameCameras.h"
#include "platform/engine/Time.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerShared.h"

#include <algorithm>
#include <cmath>

using namespace Platform;
using namespace PlayerShared;

namespace {

/// A rotation about world z only whose x axis points along the direction as seen in the xy plane.
glm::quat RollTowards(glm::vec3 direction) {
    // A direction nearly along z has no usable angle in the plane, so no turn is applied.
    if (glm::dot(glm::vec2(direction), glm::vec2(direction)) < 1e-12f) {
        return glm::quat(1, 0, 0, 0);
    }
    return glm::angleAxis(std::atan2(direction.y, direction.x), glm::vec3(0, 0, 1));
}

} // namespace

void PlayerController::ApplySize(SizeType type, bool dontPushUp, bool dontChangeCamera) {
    CurrentSizeType = type;
    SetSize(type, dontPushUp, false);
    if (IGameCameras* cameras = Services::Cameras(); cameras != nullptr && !dontChangeCamera) {
        cameras->SetCameraActive(type != SizeType::Default ? GameCamera::SmallSausage : GameCamera::Default);
    }
    OnSizeChanged.Invoke(type);
}

void PlayerController::SetSize(SizeType type, bool init, bool dontPushUp) {
    const float multiplier = type == SizeType::Default ? 1.0f : Settings().ReduceSize;
    SetSize(multiplier, init, dontPushUp);
}

void PlayerController::SetSize(float multiplier, bool init, bool dontPushUp) {
    Transform& root = GetTransform();
    if (!init) {
        for (int i = 0; i < PartCount(); ++i) {
            if (Rigidbody* part = Part(i)) {
                // Detached first, so that moving and turning the root below does not drag the
                // parts along.
                part->GetTransform().SetParent(root.Parent());
            }
        }
        if (Rigidbody* centre = Part(CENTER_PART)) {
            root.SetPosition(centre->GetTransform().Position());
        }
        // Needs the root already at the centre: with the centre at (3, 2) and part 0 at (1, 0),
        // the root turns by 45 degrees.
        if (Rigidbody* first = Part(0)) {
            // The body lies along the root's x axis again, turned only within the play plane.
            root.SetRotation(RollTowards(root.Position() - first->GetTransform().Position()));
        }
    }
    for (int i = 0; i < PartCount(); ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        if (!init) {
            part->GetTransform().SetParent(&root);
            // The stored poses are relative to the root, so they fit only once it has been placed.
            // Both arrays need an entry for each part.
            part->GetTransform().SetLocalPosition(_partsLocalPositions[static_cast<size_t>(i)]);
            part->GetTransform().SetLocalRotation(_partsLocalRotations[static_cast<size_t>(i)]);
        }
        if (!SausageSizeChangedByDebug) {
            // Derived from the default mass, not the current one, so repeated size changes do not
            // add up. Move later reads this ratio to weaken its push.
            part->Mass = _defaultMass * multiplier;
        }
        part->SetVelocity(part->Velocity() * 0.5f);
        part->SetAngularVelocity(part->AngularVelocity() * 0.5f);
    }
    if (!init && !dontPushUp) {
        root.Translate({0.0f, 1.0f, 0.0f});
    }
    const auto joints = GetGameObject().GetComponentsInChildren<CharacterJoint>(true);
    // Held off while the scale changes and switched on again after it, so the connected anchors
    // are configured for the new scale.
    for (CharacterJoint* joint : joints) {
        joint->AutoConfigureConnectedAnchor = false;
    }
    root.SetLocalScale(_defaultScale * multiplier);
    for (CharacterJoint* joint : joints) {
        joint->AutoConfigureConnectedAnchor = true;
    }
}

void PlayerController::AllPartsUp() {
    Rigidbody* centre = Part(CENTER_PART);
    if (centre == nullptr) {
        return;
    }
    const float dt = Time::DeltaTime();
    for (int i = 0; i < PartCount(); ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        Transform& at = part->GetTransform();
        // Read again for each part, because every pass ends by shifting the centre.
        const glm::vec3 middle = centre->GetTransform().LocalPosition();
        // Parts line up one local unit apart around the centre: the part two places after
        // CENTER_PART aims at middle.x + 2. Each keeps its own z.
        const glm::vec3 target(middle.x + static_cast<float>(i - CENTER_PART), middle.y,
                               at.LocalPosition().z);
        // At a frame time of 0.02 s the part covers half the remaining way; from 0.04 s on it
        // arrives in one step.
        at.SetLocalPosition(glm::mix(at.LocalPosition(), target, std::clamp(dt * 25.0f, 0.0f, 1.0f)));
        Move(0.15f, glm::vec2(0.0f, 1.0f), FindClosestToTouchBodyPart(centre->GetTransform().Position()),
             true);
        Transform& middleAt = centre->GetTransform();
        middleAt.SetLocalPosition(
            glm::mix(middleAt.LocalPosition(), middleAt.Up(), std::clamp(dt * 0.15f, 0.0f, 1.0f)));
    }
}
