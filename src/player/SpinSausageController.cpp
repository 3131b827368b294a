/*
 * Gives the sausage on the wheel its face and its hit feedback. Awake subscribes to the collision
 * event of each body part below this object, PartCollision turns those events into a haptic and a
 * sound at a limited rate, and OnDestroy unsubscribes. The mouth methods differ only in the
 * animation set they hand to PlayerController's random pick.
 */
#include "player/SpinSausageController.h"

#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "player/BodyPartController.h"
#include "player/EyeController.h"
#include "player/PlayerController.h"

using namespace Platform;

void SpinSausageController::Awake() {
    for (BodyPartController* part : GetGameObject().GetComponentsInChildren<BodyPartController>(true)) {
        part->PartCollisionHappened.Add(this, &SpinSausageController::PartCollision);
        // Stored in the same pass as the subscription, so _parts lists exactly what OnDestroy has
        // to undo.
        _parts.emplace_back(part);
    }
}

void SpinSausageController::OnDestroy() {
    for (const auto& part : _parts) {
        // A part may already be gone. One that outlives this component must lose the handler, or
        // its next hit would call into a destroyed object.
        if (part) {
            part->PartCollisionHappened.Remove(this, &SpinSausageController::PartCollision);
        }
    }
    _parts.clear();
}

void SpinSausageController::SetEyeTarget(GameObject* target) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->target = target;
        }
    }
}

void SpinSausageController::SetPupilSizeNormalized(float size) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            // Maps 0 to 1 onto the eyes' scale of 0 to 100, so 0.5 becomes 50. Nothing is clamped
            // here.
            eye->pupilSize = size * 100.0f;
        }
    }
}

// Like the two methods below, does nothing if the mouth is missing or not ready, or the set is
// empty.
void SpinSausageController::PlayIdle() {
    PlayerController::PlayAnimationFromSet(MouthIdleAnimations, MouthAnimation.Get());
}

void SpinSausageController::PlayHappy() {
    PlayerController::PlayAnimationFromSet(MouthHappyAnimations, MouthAnimation.Get());
}

void SpinSausageController::PlayWin() {
    PlayerController::PlayAnimationFromSet(MouthWinAnimations, MouthAnimation.Get());
}

glm::vec3 SpinSausageController::EndPosition() const {
    // Falls back to this object's own position when no end body is set.
    return SausageEnd ? SausageEnd->Position() : GetTransform().Position();
}

void SpinSausageController::PartCollision(float magnitude) {
    (void)magnitude; // every hit sounds alike on the wheel
    const GameSettings& settings = Configs::Game.Get();
    // With a gap of 0.1 s, a hit at 5.00 sounds, one at 5.06 is dropped and one at 5.11 sounds.
    // Dropped hits do not move the stamp, so constant rattling still sounds at intervals.
    if (Mute || Time::GameTime() - _lastHitSoundTime < settings.TimeBetweenSounds) {
        return;
    }
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->HapticLimited(FeedbackHapticTypes::LightImpact);
    }
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(settings.Audio_Fortuna);
    }
    _lastHitSoundTime = Time::GameTime();
}

// The quoted names are keys separate from the C++ members, so renaming a member does not change
// the name it is known by.
REFLECT_COMPONENT(SpinSausageController) {
    type.Field("EyeLeft", &SpinSausageController::EyeLeft)
        .Field("EyeRight", &SpinSausageController::EyeRight)
        .Field("Mouth", &SpinSausageController::Mouth)
        .Field("MouthAnimation", &SpinSausageController::MouthAnimation)
        .Field("MouthIdleAnimations", &SpinSausageController::MouthIdleAnimations)
        .Field("MouthHappyAnimations", &SpinSausageController::MouthHappyAnimations)
        .Field("MouthWinAnimations", &SpinSausageController::MouthWinAnimations)
        .Field("SausageEnd", &SpinSausageController::SausageEnd)
        .Field("Mute", &SpinSausageController::Mute)
        .Operation("PlayIdle", &SpinSausageController::PlayIdle)
        .Operation("PlayHappy", &SpinSausageController::PlayHappy)
        .Operation("PlayWin", &SpinSausageController::PlayWin);
}
