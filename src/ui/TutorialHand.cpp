/*
 * Plays a looping press, swipe, lift and rest. Update advances a wrapped clock on unscaled time,
 * PoseAt turns a time into a pose without changing any state, and Apply writes that pose to the
 * hand and its group.
 */
#include "ui/TutorialHand.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace {

constexpr float PRESSED_SCALE = 0.85f;
constexpr float LIFTED_SCALE = 1.1f;

float Fraction(float seconds, float length) {
    return length > 0.0f ? std::clamp(seconds / length, 0.0f, 1.0f) : 1.0f;
}

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void TutorialHand::OnEnable() {
    _seconds = 0.0f;
    Apply(PoseAt(0.0f));
}

void TutorialHand::Update() {
    // The lower bound keeps fmod from dividing by zero, which would give NaN, when all the phase
    // lengths are 0.
    _seconds = std::fmod(_seconds + Platform::Time::UnscaledDeltaTime(), std::max(Period(), 1e-3f));
    Apply(PoseAt(_seconds));
}

float TutorialHand::Period() const {
    return PressSeconds + SwipeSeconds + LiftSeconds + RestSeconds;
}

// Each phase takes its length off t before the next is tested. With the default lengths, 1.0 s
// leaves 0.6 after the press and 0.15 after the swipe, so the lift is half done: alpha 0.5, scale
// 0.975. A total length of 0 falls through to the hidden rest pose.
TutorialHand::Pose TutorialHand::PoseAt(float seconds) const {
    const float period = Period();
    float t = period > 0.0f ? std::fmod(std::max(seconds, 0.0f), period) : 0.0f;
    if (t < PressSeconds) {
        const float press = Fraction(t, PressSeconds);
        // Doubling the fraction makes the hand fully opaque halfway through the press, while the
        // scale takes the whole press.
        return {From, std::min(1.0f, 2.0f * press), glm::mix(LIFTED_SCALE, PRESSED_SCALE, press)};
    }
    t -= PressSeconds;
    if (t < SwipeSeconds) {
        return {glm::mix(From, To, SmoothStep(Fraction(t, SwipeSeconds))), 1.0f, PRESSED_SCALE};
    }
    t -= SwipeSeconds;
    if (t < LiftSeconds) {
        const float lift = Fraction(t, LiftSeconds);
        return {To, 1.0f - lift, glm::mix(PRESSED_SCALE, LIFTED_SCALE, lift)};
    }
    return {To, 0.0f, LIFTED_SCALE};
}

void TutorialHand::Apply(const Pose& pose) {
    if (Platform::UI::RectTransform* hand = _hand.Get()) {
        // Equal anchors with no offset pin the pivot to that fraction of the parent, whatever its
        // size.
        hand->AnchorMin = pose.At;
        hand->AnchorMax = pose.At;
        hand->AnchoredPosition = {0.0f, 0.0f};
        hand->GetTransform().SetLocalScale(glm::vec3(pose.Scale));
    }
    if (Platform::UI::CanvasGroup* group = _group.Get()) {
        group->Alpha = pose.Alpha;
    }
}

REFLECT_COMPONENT(TutorialHand) {
    type.Field("From", &TutorialHand::From)
        .Field("To", &TutorialHand::To)
        .Field("PressSeconds", &TutorialHand::PressSeconds)
        .Field("SwipeSeconds", &TutorialHand::SwipeSeconds)
        .Field("LiftSeconds", &TutorialHand::LiftSeconds)
        .Field("RestSeconds", &TutorialHand::RestSeconds)
        .Field("_hand", &TutorialHand::_hand)
        .Field("_group", &TutorialHand::_group);
}
