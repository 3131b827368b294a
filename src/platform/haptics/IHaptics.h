#pragma once

namespace Platform {

/// The predefined impact patterns of a device's haptics, lightest first.
enum class HapticPattern { Light = 0, Medium = 1, Heavy = 2, Soft = 3 };

/// The device's haptics: plays one of the predefined impact patterns.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    /// Plays the pattern; an unknown one plays nothing.
    virtual void Play(HapticPattern pattern) = 0;
};

} // namespace Platform
