/*
 * Turns pointer strokes into forces on the body parts. StartSwipeMovement picks the part nearest
 * the pointer, HoldSwipeMovement pushes it during the stroke if HoldControl is on, and
 * EndSwipeMovement gives the final push. An index of -1 in _closestBodyPartIndex means no stroke
 * is active and makes the later two return early. Every push goes through the first Move overload,
 * which spreads it over the whole chain.
 */
#include "player/PlayerController.h"

#include "frame/IAudioService.h"
#include "frame/IGameService.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerPointer.h"
#include "player/PlayerShared.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using namespace Platform;
using namespace PlayerShared;

namespace {

float DistanceSquared(glm::vec3 a, glm::vec3 b) {
    return glm::dot(a - b, a - b);
}

} // namespace

void PlayerController::StartSwipeMovement() {
    if (_isDead || _stickedOnFork) {
        // Also cancels a stroke already under way, so holding and ending it have no effect.
        _closestBodyPartIndex = -1;
        return;
    }
    if (IGameService* game = Services::Game()) {
        game->SausageSwiped().Invoke();
    }
    _swipeSpeed = 0.0f;
    _startSwipePosition = PlayerPointer::InScreenWidths();
    _lastSwipePosition = _startSwipePosition;
    const auto world = PlayerPointer::ToWorld(PlayerPointer::Current().Position);
    _closestBodyPartIndex = world ? FindClosestToTouchBodyPart(*world) : -1;
}

void PlayerController::HoldSwipeMovement() {
    if (!Remote().HoldControl || _closestBodyPartIndex == -1) {
        return;
    }
    const glm::vec3 p = PlayerPointer::InScreenWidths();
    const float frameTime = Time::DeltaTime();
    // A stopped clock measures no speed rather than an infinite one.
    _swipeSpeed = frameTime > 0.0f ? glm::length(p - _lastSwipePosition) / frameTime : 0.0f;
    // A resting pointer keeps its last direction, since normalising a zero vector would give no
    // valid one.
    if (p != _lastSwipePosition) {
        _swipeDirection = glm::normalize(p - _lastSwipePosition);
        _lastSwipePosition = p;
    }
    ReleaseHook({_swipeDirection.x, _swipeDirection.y});
    // Speed times frame time is the distance covered this frame, in screen widths. Velocity is
    // kept, so the pushes of successive frames build up.
    Move(_swipeSpeed * frameTime, glm::vec2(_swipeDirection), _closestBodyPartIndex, false);
}

void PlayerController::EndSwipeMovement() {
    if (_closestBodyPartIndex == -1) {
        return;
    }
    const GameSettings& settings = Settings();
    const glm::vec3 p = PlayerPointer::InScreenWidths();
    const float distance = glm::length(p - _startSwipePosition);
    // Without HoldControl the direction runs from the start of the stroke to its end. With it, the
    // direction of the last movement stands, and a release slower than 0.05 screen widths per
    // second gives no final push.
    if (!Remote().HoldControl) {
        if (distance > 0.0f) {
            _swipeDirection = glm::normalize(p - _startSwipePosition);
        }
    } else if (_swipeSpeed < 0.05f) {
        return;
    }
    // With MaxSwipeDistance 0.4 and DeadZone 0.1, a stroke of 0.03 gives 0.075 and is dropped,
    // while 0.2 gives half power.
    if (distance / settings.MaxSwipeDistance < settings.DeadZone) {
        return;
    }
    ReleaseHook({_swipeDirection.x, _swipeDirection.y});
    Move(distance / settings.MaxSwipeDistance, glm::vec2(_swipeDirection), _closestBodyPartIndex, true);
    // The stroke is spent, so ending it again does nothing.
    _closestBodyPartIndex = -1;
    Swipe();
}

void PlayerController::Swipe() {
    PlayFX(Settings().Audio_Swipe);
    if (IGameService* game = Services::Game()) {
        game->SausageSwiped().Invoke();
    }
}

// Shares one force among the parts by their distance along the chain from the chosen part. It
// returns true even when nothing is pushed, so the result does not tell whether the body moved.
bool PlayerController::Move(float magnitude, glm::vec2 direction, int closestBodyPartIndex,
                            bool zeroVelocity) {
    const int count = PartCount();
    const float timeScale = std::clamp(Time::TimeScale(), 0.0f, 1.0f);
    // A stopped clock pushes nothing instead of dividing by zero.
    if (timeScale <= 0.0f || closestBodyPartIndex < 0 || closestBodyPartIndex >= count) {
        return true;
    }
    const GameSettings& settings = Settings();
    // Blends the two weight tables by how fast the body turns: at half of MaxFrameRotationValue,
    // weights 0.4 and 0.2 give 0.3.
    const float t = std::min(_rotationDelta / settings.MaxFrameRotationValue, 1.0f);
    std::vector<float> weights(static_cast<size_t>(count), 0.0f);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const auto d = static_cast<size_t>(std::abs(i - closestBodyPartIndex));
        assert(d < settings.NoRotationWeights.size() && d < settings.MaxRotationWeights.size() &&
               "the weight tables must cover every part of the body");
        // Where asserts are compiled out, a part beyond the table's end gets no weight instead of
        // an invalid read.
        const float still = d < settings.NoRotationWeights.size() ? settings.NoRotationWeights[d] : 0.0f;
        const float turning = d < settings.MaxRotationWeights.size() ? settings.MaxRotationWeights[d] : 0.0f;
        weights[static_cast<size_t>(i)] = still + (turning - still) * t;
        sum += weights[static_cast<size_t>(i)];
    }
    if (sum <= 0.0f) {
        return true;
    }
    const float m = std::min(magnitude, 1.0f);
    float k = 1.0f;
    if (!SausageSizeChangedByDebug && _defaultMass > 0.0f) {
        if (Rigidbody* centre = Part(std::min(CENTER_PART, count - 1))) {
            // Weakens the push for a lighter body: at default mass k is 1, at half mass 2.5, so
            // the force falls to 0.4 of its value.
            k = 4.0f - 3.0f * (centre->Mass / _defaultMass);
        }
    }
    for (int i = 0; i < count; ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        if (zeroVelocity) {
            part->SetVelocity(glm::vec3(0.0f));
        }
        // Dividing by the sum makes the total force independent of the tables' scale. Dividing by
        // the time scale below doubles the force at half speed.
        const float share = weights[static_cast<size_t>(i)] / sum;
        part->AddForce(glm::vec3(direction, 0.0f) * m * settings.MaxForcePower * share / timeScale / k);
    }
    _isMoving = true;
    _lastHitSoundTime = Time::GameTime();
    return true;
}

bool PlayerController::Move(float magnitude, glm::vec3 point, glm::vec2 direction) {
    return Move(magnitude, direction, FindClosestToTouchBodyPart(point), true);
}

// Squared distances are enough for comparing. On a tie the lower index wins, and without parts the
// result is -1, which Move treats as no push.
int PlayerController::FindClosestToTouchBodyPart(glm::vec3 point) const {
    int closest = -1;
    float best = 0.0f;
    for (int i = 0; i < PartCount(); ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        const float distance = DistanceSquared(part->GetTransform().Position(), point);
        if (closest == -1 || distance < best) {
            closest = i;
            best = distance;
        }
    }
    return closest;
}
