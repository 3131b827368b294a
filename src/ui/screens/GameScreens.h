#pragma once

#include "play/IGameScreens.h"

/// Hands the game service the screens it drives: shows and hides them and binds their buttons.
/// One instance is installed when the screens library loads; it finds the screens through the
/// UI controller at each call, and reports screens this build does not have yet as missing.
class GameScreens final : public IGameScreens {
public:
    /// The installed instance.
    static GameScreens& Shared();

    bool BindClick(GameButton button, std::function<void()> onClick) override;
    [[nodiscard]] bool HasScreenOf(GameButton button) const override;
    bool SetShown(GameScreen screen, bool shown) override;
    bool ShowVictory(int episodeCoins) override;
    bool ShowCoins(int coins) override;
    bool FlyCoins(int count, glm::vec3 worldPosition) override;
    std::optional<int> VictoryMultiplier(bool stop) override;
    bool SetupMultipliedCoins(int coins, int addRewarded) override;
    bool SetMultiplyEnabled(bool enabled) override;
    bool LockVictoryReward() override;
    bool SpawnVictoryCoins(int coins, int rewarded) override;
    bool FlyCoinsFromShopButton(int count) override;
    bool HideAll() override;
};
