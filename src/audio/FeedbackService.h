#pragma once

#include "frame/IFeedbackService.h"
#include "platform/engine/Component.h"
#include "platform/haptics/IHaptics.h"

#include <array>
#include <cassert>
#include <limits>
#include <memory>

/// Turns the game's tap feedback into haptic impacts, obeying the player's haptics switch, and
/// rate-limits the kinds that would otherwise fire on every physics contact.
class FeedbackService final : public Platform::Component, public IFeedbackService {
public:
    /// Rate limit of one kind.
    struct LimitInfo {
        float LastActivationTime =
            -std::numeric_limits<float>::infinity(); ///< Game seconds of the last limited play.
        float Delay = 0.0f;                          ///< Minimum game seconds between two limited plays.
    };

    /// The service of the services scene; null while there is none.
    static inline FeedbackService* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Plays one impact, unless the player switched haptics off.
    void Haptic(FeedbackHapticTypes type) override;
    /// Plays it only if the kind's delay has passed since its last limited play; the delay counts
    /// even while haptics are off. Kinds without a limit never play this way.
    void HapticLimited(FeedbackHapticTypes type) override;

    /// The haptics impacts go to; the local implementation unless another was given.
    Platform::IHaptics& Haptics();
    /// Sends impacts to other haptics from now on.
    void UseHaptics(std::unique_ptr<Platform::IHaptics> haptics) { _haptics = std::move(haptics); }

    /// The limit of a kind that has one (light, medium, heavy).
    [[nodiscard]] const LimitInfo& Limit(FeedbackHapticTypes type) const {
        assert(static_cast<std::size_t>(type) < _limitInfo.size() && "this kind has no limit");
        return _limitInfo[static_cast<std::size_t>(type)];
    }

private:
    // Indexed by kind; soft impacts have no entry.
    static constexpr float NEVER = -std::numeric_limits<float>::infinity();
    std::array<LimitInfo, 3> _limitInfo = {{{NEVER, 0.1f}, {NEVER, 0.3f}, {NEVER, 0.3f}}};
    std::unique_ptr<Platform::IHaptics> _haptics;
};
