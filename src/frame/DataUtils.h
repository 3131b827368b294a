#pragma once

#include "frame/UnlockData.h"

#include <span>

/// Lookups in the configuration's announcement tables.
class DataUtils {
public:
    /// The first entry for the location, or null.
    static const UnlockLocationData* GetLocationDataByType(std::span<const UnlockLocationData> data,
                                                           LocationType type) {
        for (const UnlockLocationData& entry : data) {
            if (entry.Type == type) {
                return &entry;
            }
        }
        return nullptr;
    }
    /// The first entry for the mechanic, or null.
    static const UnlockMechanicData* GetMechanicDataByType(std::span<const UnlockMechanicData> data,
                                                           MechanicType type) {
        for (const UnlockMechanicData& entry : data) {
            if (entry.Type == type) {
                return &entry;
            }
        }
        return nullptr;
    }
};
