#pragma once

#include "economy/ShopUtils.h"
#include "frame/IGameService.h"
#include "frame/LocationType.h"
#include "integration/SDKUseUI.h"
#include "platform/engine/Component.h"
#include "play/ContinueChain.h"
#include "play/EpisodeInfo.h"
#include "play/IGameScreens.h"
#include "player/SizeType.h"

#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

/// Calls into other parts of the game, replaceable by tests; an unset one is logged as not available.
struct GameServiceHooks {
    /// Switches the texts to the device's language.
    std::function<void()> ApplySystemLanguage;
    /// Template name of the equipped player skin; empty when the default player stays.
    std::function<std::string()> EquippedSkinTemplate = ShopUtils::EquippedSkinTemplate;
    /// Tells level objects the size of a replaced player.
    std::function<void(SizeType)> SendPlayerSize;
    /// Shows or hides the channel's more-games button.
    std::function<void(bool)> ShowMoreGamesButton = SDKUseUI::ShowMoreGames;
};

/// The referee of one level: sets it up, counts its coins and keys, relays touches and shakes,
/// and takes the verdict (victory or defeat). Lives in the services scene.
class GameService final : public Platform::Component, public IGameService {
public:
    /// The service of the services scene; null when there is none.
    static inline GameService* Instance = nullptr;
    /// Parts of the game the service calls that are not built yet.
    static inline GameServiceHooks Hooks;
    static constexpr const char* ENVIRONMENT_TAG = "Environment";

    bool isSkip = false;                    ///< The current victory came from the skip button.
    int deaftNum = 0;                       ///< Defeats since the last victory.
    int skinbtn = 0;                        ///< 1 when the current level was skipped with an advert.
    Platform::RoutineHandle MusicVolumeCor; ///< The running music ramp, if any.

    void Awake() override;
    /// Waits a frame for the screens, wires their buttons, and starts a level opened on its own.
    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] int Level() const override { return _level; }
    [[nodiscard]] LocationType Location() const override;
    void SetLocation(LocationType location) override;
    [[nodiscard]] bool StartFromLevelMenu() const override { return _startFromLevelMenu; }
    void SetStartFromLevelMenu(bool value) override { _startFromLevelMenu = value; }
    [[nodiscard]] const EpisodeInfo& GetEpisodeInfo() const override { return _episodeInfo; }
    [[nodiscard]] bool IsStage() const override { return _episodeInfo.EpisodeLength >= 0; }
    /// The active scene is the main menu.
    [[nodiscard]] static bool IsMenu();
    /// The active scene is the end screen.
    [[nodiscard]] static bool IsEndScreen();

    Multicast<>& ScreenTouchStarted() override { return _screenTouchStarted; }
    Multicast<>& ScreenTouchHold() override { return _screenTouchHold; }
    Multicast<>& ScreenTouchEnded() override { return _screenTouchEnded; }
    Multicast<PlayerController*, Platform::Transform*>& PlayerInitialized() override {
        return _playerInitialized;
    }
    Multicast<Platform::Transform*>& ForkInitialized() override { return _forkInitialized; }
    Multicast<>& SausageSwiped() override { return _sausageSwiped; }
    Multicast<float, float, float>& ScreenShake() override { return _screenShake; }

    /// Sets the loaded scene up as a level (or menu) and announces it.
    void Init() override;
    void DeInit() override;
    /// Ends the level as won; a second verdict in the same level is ignored.
    void Victory() override;
    /// Ends the level as lost and reloads it; a second verdict in the same level is ignored.
    void Defeat() override;
    /// Loads the level of the stored level number.
    void JumpLevel() override;
    /// Reloads the current scene.
    void Restart() override;
    void OnNextButton() { JumpLevel(); }
    /// Loads level scene number index (0-based).
    void LoadLevelByIndex(int index) override;
    void LaunchMainMenu() override;
    /// Undoes the victory's level advance, then restarts the level.
    void OnVictoryRestartButton();
    void OnShopClosed() {}

    void PlayerStartedClick() override { _screenTouchStarted.Invoke(); }
    void PlayerHold() override { _screenTouchHold.Invoke(); }
    void PlayerEndedClick() override { _screenTouchEnded.Invoke(); }
    /// Raises ScreenShake: duration in seconds, amplitude, frequency.
    void Shake(float duration, float amplitude, float frequency) {
        _screenShake.Invoke(duration, amplitude, frequency);
    }

    void AddCoins(int count, glm::vec3 worldPosition) override;
    void AddKeys(int count) override;
    [[nodiscard]] int Coins() const { return _coins; }
    [[nodiscard]] int Keys() const { return _keys; }

    void ToggleSound() override;
    void ToggleMusic() override;
    void ToggleHaptic() override;
    /// Ramps the music volume to targetValue over time real seconds; 0 or less sets it at once.
    void SetMusicVolume(float targetValue, float time) override;

    /// In green-screen mode hides the scenery and clears the camera to pure green.
    void CheckGreenScreen();
    /// Moves the stored location on by level count, unless locations change by level events.
    void ChangeLocation();
    /// The location a level count gives, changeAfter levels per location.
    [[nodiscard]] static LocationType LocationForLevel(int level, int changeAfter);

    // Victory rewards and the continue chain (GameServiceVictory.cpp).

    /// Multiply button: freezes the multiplier and offers it for a rewarded advert.
    void OnMultiplieMoney();
    /// Banks the level's coins and keys, then goes on with the chain. Once per victory.
    void OnNoThanksButton();
    /// The bonus steps after a victory, then the next level.
    void OnVictoryContinue();
    /// Second page of the victory panel: the goal fork gets out of the way.
    void OnCountinueBtn();
    /// Skips the level for a rewarded advert: it counts as won and the chain follows.
    void OnSkipButton();
    /// Coins for a rewarded advert, from the shop.
    void OnAddMoneyButton();
    /// Takes the announced item for a rewarded advert.
    void OnUnlockGetItAdsButton();
    void OnCloseUnlockScreen();
    /// Coins a multiplier adds to the stored episode coins.
    [[nodiscard]] static int RewardCoins(int multiplier);
    [[nodiscard]] static Platform::TemplateRef CheckForDeathAndReturn(const UnlockMechanicData& data) {
        return ContinueChain::CheckForDeathAndReturn(data);
    }
    /// Asks for the rate-the-app popup once, from the remote level on; true when it was shown.
    bool CheckRateUs();
    /// Goes on with the chain after half a second of real time.
    Platform::Routine StageContinueRoutine();
    /// The item the item-unlocked screen offers; empty for none.
    void SetUnlockedContent(std::string id) { _unlockedContentDataId = std::move(id); }

    /// Whether a level has ended (won or lost).
    [[nodiscard]] bool GameOver() const { return _gameOver; }

private:
    Platform::Routine WireScreens();
    void BindScreens(IGameScreens& screens);
    void GameOverState();
    void ApplyMutes();
    void ShowLevelScreen(IGameScreens* screens);
    /// Tells the level's event bus the player's size, for objects that adapt to it.
    void TellLevelThePlayerSize(const PlayerController* player);
    void UseEquippedSkin(PlayerController*& player);
    /// Starts a scene load of ours unless one is still running.
    void StartLoad(int buildIndex, bool isRestart);
    Platform::Routine LoadLevel(int buildIndex, bool isRestart);
    /// After a scene failed to load: the next level, or the main menu when no level loads.
    void GoOnAfterBrokenScene(int buildIndex);
    void ReplaceFailedLoad(int buildIndex);
    [[nodiscard]] static int LevelSceneCount();
    /// Build index of the stored level's scene; none without a levels service.
    [[nodiscard]] static std::optional<int> StoredLevelScene();
    Platform::Routine AddCoinsRoutine(int count, glm::vec3 worldPosition);
    Platform::Routine MusicVolumeRoutine(float targetValue, float time);
    Platform::Routine MultiplyRoutine();
    Platform::Routine ContinueAfter(float gameSeconds);
    /// Runs action on the service later, if it still exists then.
    [[nodiscard]] std::function<void()> Later(void (GameService::*action)());
    void PayMultipliedCoins();
    void PayAddedCoins();
    void SkipLevel();
    /// Moves the level's coins into the stored episode coins, where the multiplier finds them.
    void KeepLevelCoins();

    int _level = 0;
    EpisodeInfo _episodeInfo;
    Multicast<> _screenTouchStarted;
    Multicast<> _screenTouchHold;
    Multicast<> _screenTouchEnded;
    Multicast<PlayerController*, Platform::Transform*> _playerInitialized;
    Multicast<Platform::Transform*> _forkInitialized;
    Multicast<> _sausageSwiped;
    Multicast<float, float, float> _screenShake;
    bool _startFromLevelMenu = false;
    bool _gameOver = false;
    int _coins = 0;
    int _keys = 0;
    int _currentMultiplier = 0;
    int _keptCoins = 0; ///< What this victory moved into the stored episode coins.
    std::string _unlockedContentDataId;
    bool _won = false;             ///< The current level ended in a victory.
    bool _banked = false;          ///< This victory's coins went to the balance (once per victory).
    bool _multiplyStarted = false; ///< The multiplier was frozen for this victory.
    ContinueChain _chain{[this] { OnVictoryContinue(); }, [this] { OnNextButton(); }};
    Platform::RoutineHandle _loading;
    int _sceneLoadFailedId = 0;
    int _brokenLevelsSkipped = 0; ///< Levels skipped in a row because their scenes do not load.
    int _levelBeforeSkipping = 0; ///< The stored level when the first of them was skipped.
};
