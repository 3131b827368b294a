#pragma once

#include "frame/IGameService.h"
#include "platform/engine/Component.h"
#include "play/EpisodeInfo.h"
#include "play/IGameScreens.h"
#include "play/LocationType.h"
#include "player/SizeType.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>

/// Calls into parts of the game that are not built yet; each does nothing while unset.
struct GameServiceHooks {
    /// Switches the texts to the device's language.
    std::function<void()> ApplySystemLanguage;
    /// Template name of the equipped player skin; empty when the default player stays.
    std::function<std::string()> EquippedSkinTemplate;
    /// Tells level objects the size of a replaced player.
    std::function<void(SizeType)> SendPlayerSize;
    /// Opens (true) or closes the native advert of the victory.
    std::function<void(bool)> NativeAdvert;
    /// Shows or hides the channel's more-games button.
    std::function<void(bool)> ShowMoreGamesButton;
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

    // Victory rewards and the continue chain: wired, not built yet.
    void OnMultiplieMoney();
    void OnNoThanksButton();
    void OnCountinueBtn();
    void OnSkipButton();
    void OnAddMoneyButton();
    void OnUnlockGetItAdsButton();
    void OnCloseUnlockScreen();

    /// Whether a level has ended (won or lost).
    [[nodiscard]] bool GameOver() const { return _gameOver; }

private:
    Platform::Routine WireScreens();
    void BindScreens(IGameScreens& screens);
    void GameOverState();
    void ApplyMutes();
    void ShowLevelScreen(IGameScreens* screens);
    void UseEquippedSkin(PlayerController*& player);
    /// Starts a scene load of ours unless one is still running.
    void StartLoad(int buildIndex, bool isRestart);
    Platform::Routine LoadLevel(int buildIndex, bool isRestart);
    Platform::Routine AddCoinsRoutine(int count, glm::vec3 worldPosition);
    Platform::Routine MusicVolumeRoutine(float targetValue, float time);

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
    std::string _unlockedContentDataId;
    Platform::RoutineHandle _loading;
};
