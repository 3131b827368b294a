#pragma once

#include "platform/animation/AnimatorController.h"

#include <memory>

namespace Platform {
class Animator;
}

/// The victory screen's small clips, built in code so the screen works from its template alone.
/// An animator whose data names a controller keeps that one.
class VictoryAnimations {
public:
    /// A multiplier cell: "MultiplierDefault", "MultiplierSelect", "MultiplierFadeOut". The cell's
    /// children "Glow" and "Shade" are switched on by the select and fade clips.
    static std::shared_ptr<const Platform::AnimatorController> MultiplierCell();
    /// The multiply button: "MultipliyButtonLoop" (a pulse) and "MultipliyButtonDisable", which
    /// switches on its child "Disabled".
    static std::shared_ptr<const Platform::AnimatorController> MultiplyButton();
    /// The needle: one state whose clip is sampled at the float "PlayTime" (0..1).
    static std::shared_ptr<const Platform::AnimatorController> ElasticArrow();

    /// Gives the animator the controller when its data names none; false when there is no animator.
    static bool Install(Platform::Animator* animator,
                        const std::shared_ptr<const Platform::AnimatorController>& controller);
    /// Jumps the animator to a state if it has a controller with that state.
    static void Play(Platform::Animator* animator, const char* state);
};
