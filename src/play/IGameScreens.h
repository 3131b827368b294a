#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <optional>

/// The screens the game service shows and hides.
enum class GameScreen { Title, EndScreen, GameHud, Victory, Defeat, Shop, Unlock };

/// The controls of those screens the game service answers.
enum class GameButton {
    TitlePlay,          ///< Title screen: play.
    DefeatNext,         ///< Defeat screen: next level.
    DefeatRestart,      ///< Defeat screen: restart.
    VictoryMultiply,    ///< Victory screen: coin multiplier for an advert.
    VictoryContinue,    ///< Victory screen: continue.
    VictoryNoThanks,    ///< Victory screen: no thanks.
    VictoryContinueOne, ///< Victory screen: the single continue button.
    VictoryRestart,     ///< Victory screen: play the level again.
    HudRestart,         ///< Game HUD: restart.
    HudSkip,            ///< Game HUD: skip the level for an advert.
    DebugGreenScreen,   ///< Debug console: green-screen switch.
    ShopClose,          ///< Shop: close.
    OfferClose,         ///< Shop offer: close.
    ShopGetMoney,       ///< Shop: coins for an advert.
    OfferGetMoney,      ///< Shop offer: coins for an advert.
    UnlockGetItAds,     ///< Item-unlocked screen: take it for an advert.
    UnlockCancel,       ///< Item-unlocked screen: cancel.
};

/// What the game service needs from the screens; the UI layer implements it over its screens.
/// Every call reports false when the screen or control it needs does not exist, so the caller
/// can log and go on.
class IGameScreens {
public:
    virtual ~IGameScreens() = default;

    /// The screens in use; null until the UI installs them.
    [[nodiscard]] static IGameScreens* Current() { return _current; }
    /// Installs screens (null removes them).
    static void Use(IGameScreens* screens) { _current = screens; }
    /// Removes screens if they are still the installed ones.
    static void Release(const IGameScreens* screens) {
        if (_current == screens) {
            _current = nullptr;
        }
    }

    /// Adds a click handler to a control; handlers stay for the life of the screen.
    virtual bool BindClick(GameButton button, std::function<void()> onClick) = 0;
    /// Whether the screen that carries the control is part of this build at all.
    [[nodiscard]] virtual bool HasScreenOf(GameButton /*button*/) const { return true; }
    /// Shows or hides a screen.
    virtual bool SetShown(GameScreen screen, bool shown) = 0;
    /// Shows the victory screen for a fresh win: reward object on, the other off, multiplier
    /// enabled, its bar set to episodeCoins.
    virtual bool ShowVictory(int episodeCoins) = 0;
    /// Shows the coin counter with this value.
    virtual bool ShowCoins(int coins) = 0;
    /// Flies one coin worth count from a world position into the counter.
    virtual bool FlyCoins(int count, glm::vec3 worldPosition) = 0;

    /// Victory screen: the multiplier under the selector; stop freezes the selector. Nothing without
    /// the screen.
    virtual std::optional<int> VictoryMultiplier(bool stop) = 0;
    /// Victory screen: the coins line shows coins, the multiplied line addRewarded.
    virtual bool SetupMultipliedCoins(int coins, int addRewarded) = 0;
    /// Victory screen: the multiply button takes presses (true) or is switched off.
    virtual bool SetMultiplyEnabled(bool enabled) = 0;
    /// Victory screen: while the reward advert runs, the no-thanks button is not clickable and the
    /// reward decoration is shown.
    virtual bool LockVictoryReward() = 0;
    /// Victory screen: coins fly from its coins line and rewarded ones from its multiplied line.
    virtual bool SpawnVictoryCoins(int coins, int rewarded) = 0;
    /// Flies count coins from the shop's get-money button into the counter.
    virtual bool FlyCoinsFromShopButton(int count) = 0;
    /// Hides every screen (the reset between scenes).
    virtual bool HideAll() = 0;

private:
    static inline IGameScreens* _current = nullptr;
};
