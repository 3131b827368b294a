#pragma once

#include "frame/ILevelsService.h"
#include "persistence/RemoteSpecialLevelsData.h"
#include "persistence/StorageData.h"
#include "platform/engine/Component.h"
#include "play/LevelsData.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

/// Turns level numbers into level scenes, repeating the later part of the order once every level has
/// been played, and answers which events and bonus screens belong to a level.
class LevelsService final : public Platform::Component, public ILevelsService {
public:
    /// Where the service reads what it works on; the services scene wires these to the remote
    /// service, the stored record and the game settings.
    struct Sources {
        std::function<std::shared_ptr<const LevelsData>()> Levels;     ///< The installed level order.
        std::function<const RemoteSpecialLevelsData&()> SpecialLevels; ///< The remote special levels.
        std::function<const StorageData&()> Stored;                    ///< The player's record.
        std::function<int()> LoopLevelsAfter;                          ///< Leading levels never repeated.
    };

    static inline LevelsService* Instance = nullptr;

    /// Reads the remote service, the stored record and the game settings (the services scene's service).
    LevelsService();
    explicit LevelsService(Sources sources) : _sources(std::move(sources)) {}

    void Awake() override;
    void OnDestroy() override;

    /// Every level scene once, in scene-list order, one episode, no events.
    static LevelsData DefaultOrder(int levelSceneCount) { return LevelsData::Default(levelSceneCount); }

    /// Points the service at the installed level order and logs it.
    void LoadData() override;
    /// The level order in use (LoadData first).
    [[nodiscard]] const LevelsData& Data() const override;

    /// The 0-based level scene of a level number; cyclesCount is the pass through the order (1 first),
    /// notUsingLevels the number of episodes that are never repeated.
    int GetLevelIndex(int index, int& cyclesCount, int& notUsingLevels) override;

    [[nodiscard]] bool CanShowOffer(int level) const override;
    [[nodiscard]] bool CanShowFortuce(int level) const override;
    [[nodiscard]] bool CanShowKey(int level) const override;

    /// The first event at the level, if any.
    [[nodiscard]] std::optional<LevelEvent> GetEventByLevel(int level) const override;
    /// Events of one type by level (stable); nothing when the order has no events at all.
    [[nodiscard]] std::optional<std::vector<LevelEvent>> GetEventsByType(LevelEventType type) const override;

private:
    Sources _sources;
    std::shared_ptr<const LevelsData> _data;
    bool _warnedLoop = false;
};
