/*
 * Catches a sausage that enters the trigger, pins its parts to the slots until a timer runs out,
 * then launches it. Entering arms the timer, the physics step counts it down and throws, and
 * leaving schedules the reload. While stay is set both trigger handlers return early, so further
 * parts entering or leaving during the hold cannot restart the timer or trigger a reload.
 */
#include "mechanics/hazards/toasterJump.h"

#include "mechanics/PlayerParts.h"

#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"

using namespace Platform;

namespace {

/// Game seconds after the sausage left before the toaster takes it again.
constexpr float RELOAD_DELAY = 0.5f;

} // namespace

void toasterJump::OnTriggerEnter(Collider& other) {
    // Loose objects without a parent pass; a parent without a player still counts as seen.
    if (other.GetTransform().Parent() == nullptr || stay) {
        return;
    }
    PlayerController* entering = PlayerOfPart(other.GetGameObject());
    player = entering;
    if (entering != nullptr) {
        // Set by the first part to arrive; the sausage's other parts then stop at the check above.
        stay = true;
        jump = false;
        _Time = Timer;
    }
}

void toasterJump::OnTriggerExit(Collider& other) {
    if (other.GetTransform().Parent() == nullptr || stay) {
        return;
    }
    PlayerController* leaving = PlayerOfPart(other.GetGameObject());
    player = leaving;
    if (leaving != nullptr) {
        // The name must match the operation registered at the end of this file.
        Invoke("Reload", RELOAD_DELAY);
    }
}

void toasterJump::FixedUpdate() {
    PlayerController* body = player.Get();
    // Countdown and throw are separate tests, so the step that brings the timer to zero also
    // throws. A Timer of 1 with steps of 0.02 s holds for about 50 steps. The cooking flag set
    // here is cleared again by Throw in that last step.
    if (_Time > 0.0f) {
        _Time -= Time::FixedDeltaTime();
        if (body != nullptr) {
            Hold(*body);
        }
        SetCooking(true);
    }
    if (_Time <= 0.0f && stay && !jump && body != nullptr) {
        Throw(*body);
    }
}

void toasterJump::Hold(PlayerController& body) {
    const Transform& toaster = GetTransform();
    // Part i goes to child i, and the shorter list sets the end: with 3 children and 5 parts, the
    // last two parts move freely.
    for (size_t i = 0; i < body.BodyParts.size() && static_cast<int>(i) < toaster.ChildCount(); ++i) {
        if (Rigidbody* part = body.BodyParts[i].Get()) {
            part->SetPosition(toaster.GetChild(static_cast<int>(i))->Position());
        }
    }
}

void toasterJump::Throw(PlayerController& body) {
    const glm::vec3 forward = GetTransform().Forward();
    // Only x and y of the forward axis count; its z share is dropped.
    body.Move(bounceMagnitude, body.Position(), glm::vec2(forward.x, forward.y));
    // Must be cleared for the exit handler to react when the parts fly out, since that is what
    // schedules the reload.
    stay = false;
    jump = true;
    SetCooking(false);
    if (ParticleSystem* effect = particle.Get()) {
        effect->Play();
    }
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Toaster);
    }
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(FeedbackHapticTypes::MediumImpact);
    }
}

void toasterJump::SetCooking(bool cooking) {
    if (Animator* animator = anim.Get()) {
        animator->SetBool("cook", cooking);
    }
}

void toasterJump::Reload() {
    for (Collider* collider : GetGameObject().GetComponentsInChildren<Collider>(true)) {
        collider->SetEnabled(true);
    }
    stay = false;
    // Stays true until the next sausage enters, which clears it and arms the timer.
    jump = true;
}

REFLECT_COMPONENT(toasterJump) {
    type.Field("player", &toasterJump::player)
        .Field("anim", &toasterJump::anim)
        .Field("particle", &toasterJump::particle)
        .Field("bounceMagnitude", &toasterJump::bounceMagnitude)
        .Field("Timer", &toasterJump::Timer)
        .Operation("Reload", &toasterJump::Reload);
}
