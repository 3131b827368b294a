#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

/// The tutorial hand's motion: it presses at From, flicks to To, lifts and fades, rests, and does it
/// again until the tutorial takes the hand away. Screen fractions, origin bottom left, as touch
/// scripts and stored solutions give them. Real time, so slow motion does not slow the lesson.
class TutorialHand : public Platform::Component {
public:
    /// Where the hand is and how it looks at one moment of the loop.
    struct Pose {
        glm::vec2 At{0.0f}; ///< Screen fraction under the fingertip.
        float Alpha = 0.0f;
        float Scale = 1.0f; ///< Below 1 while pressing.
    };

    glm::vec2 From{0.25f, 0.45f};
    glm::vec2 To{0.45f, 0.6f};
    float PressSeconds = 0.4f; ///< Appearing and pressing down at From.
    float SwipeSeconds = 0.45f;
    float LiftSeconds = 0.3f;                         ///< Lifting and fading at To.
    float RestSeconds = 0.7f;                         ///< Out of sight before the next flick.
    Platform::Ref<Platform::UI::RectTransform> _hand; ///< Moves; its pivot is the fingertip.
    Platform::Ref<Platform::UI::CanvasGroup> _group;  ///< Fades the hand in and out.

    /// Starts the loop from its beginning each time the hand is shown.
    void OnEnable() override;
    void Update() override;

    /// One loop's length in seconds.
    [[nodiscard]] float Period() const;
    /// The pose at seconds since the loop started (any number of loops).
    [[nodiscard]] Pose PoseAt(float seconds) const;

private:
    void Apply(const Pose& pose);

    float _seconds = 0.0f;
};
