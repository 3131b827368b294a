#pragma once

#include "frame/LevelEventType.h"
#include "frame/LocationType.h"
#include "frame/MechanicType.h"

#include <string>

/// An event announced at one level number.
struct LevelEvent {
    int Level = 0;                              ///< Level number (1-based) of the event.
    LevelEventType Type = LevelEventType::None; ///< What happens.
    std::string Value;                          ///< Mechanic or location name, for those types.

    /// Value read as a mechanic: exact member name or its number; anything else is None.
    [[nodiscard]] MechanicType Mechanic() const;
    /// Value read as a location: exact member name or its number; anything else is None.
    [[nodiscard]] LocationType Location() const;

    bool operator==(const LevelEvent&) const = default;
};
