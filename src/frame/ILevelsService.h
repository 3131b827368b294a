#pragma once

#include "frame/LevelEventType.h"

#include <optional>
#include <vector>

struct LevelsData;
struct LevelEvent;

/// Maps level numbers to level scenes and episodes, and answers which events belong to a level.
class ILevelsService {
public:
    virtual ~ILevelsService() = default;

    /// The 0-based level scene of a level number; cyclesCount is the pass through the order (1 first),
    /// notUsingLevels the number of leading episodes that are never repeated.
    virtual int GetLevelIndex(int index, int& cyclesCount, int& notUsingLevels) = 0;
    [[nodiscard]] virtual bool CanShowOffer(int level) const = 0;
    [[nodiscard]] virtual bool CanShowFortuce(int level) const = 0;
    [[nodiscard]] virtual bool CanShowKey(int level) const = 0;
    /// The level order in use.
    [[nodiscard]] virtual const LevelsData& Data() const = 0;
    virtual void LoadData() = 0;
    /// The first event at the level, if any.
    [[nodiscard]] virtual std::optional<LevelEvent> GetEventByLevel(int level) const = 0;
    /// Events of one type; nothing when the order has no events at all.
    [[nodiscard]] virtual std::optional<std::vector<LevelEvent>>
    GetEventsByType(LevelEventType type) const = 0;
};
