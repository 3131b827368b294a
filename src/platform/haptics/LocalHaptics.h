#pragma once

#include "platform/haptics/IHaptics.h"

#include <memory>
#include <vector>

namespace Platform {

/// What LocalHaptics is made with.
struct LocalHapticsSettings {
    bool UseGameController = true; ///< Rumble a connected game controller (window runs); false only records.
};

/// One impact that was played.
struct HapticImpact {
    HapticPattern Type = HapticPattern::Light;
    double GameTime = 0.0; ///< Seconds of game time when it was played.
    bool Rumbled = false;  ///< A game controller felt it.
    bool operator==(const HapticImpact&) const = default;
};

/// Haptics of desktop and headless builds, which have no vibration motor: a connected game controller
/// rumbles with a short pattern per kind. Every impact is also recorded with its game time, so runs
/// without a controller (and tests) can see what would have been felt. Never fails for want of
/// a controller or of the controller subsystem.
class LocalHaptics final : public IHaptics {
public:
    explicit LocalHaptics(LocalHapticsSettings settings = {});
    ~LocalHaptics() override;
    LocalHaptics(const LocalHaptics&) = delete;
    LocalHaptics& operator=(const LocalHaptics&) = delete;

    void Play(HapticPattern pattern) override;

    /// Every impact played so far, oldest first.
    [[nodiscard]] const std::vector<HapticImpact>& Impacts() const { return _impacts; }
    void ClearImpacts() { _impacts.clear(); }
    /// Whether the controller subsystem could be started.
    [[nodiscard]] bool ControllerSupport() const { return _pad != nullptr; }

private:
    struct Pad;
    std::unique_ptr<Pad> _pad;
    std::vector<HapticImpact> _impacts;
};

} // namespace Platform
