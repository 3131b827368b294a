#pragma once

/// The four haptic impacts.
enum class FeedbackHapticTypes { LightImpact = 0, MediumImpact = 1, HeavyImpact = 2, SoftImpact = 3 };

/// Haptic feedback, following the player's haptics switch.
class IFeedbackService {
public:
    virtual ~IFeedbackService() = default;

    virtual void Haptic(FeedbackHapticTypes type) = 0;
    /// Like Haptic, but at most once in a short interval.
    virtual void HapticLimited(FeedbackHapticTypes type) = 0;
};
