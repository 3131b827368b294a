/*
 * Carries a level from set-up to verdict and moves the game between scenes. Init clears the
 * per-level state, reads the stored level, then readies screens and player; Victory and Defeat
 * both go through GameOverState, whose flag lets one verdict count until the next Init. Ordinary
 * scene changes pass through StartLoad, which refuses a second load while one runs. A failed load
 * comes back as an event, and GoOnAfterBrokenScene starts a replacement. The stored level is
 * shared by these paths, so each step here that changes it saves at once.
 */
#include "play/GameService.h"

#include "mechanics/EventManager.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/IInputService.h"
#include "frame/ILevelsService.h"
#include "frame/ISceneService.h"
#include "frame/LevelEventType.h"
#include "frame/Saturating.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/EventContrl.h"
#include "integration/SdkController.h"
#include "mechanics/EventManager.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "play/CyclicPermutation.h"
#include "play/LevelsService.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

void Haptic(FeedbackHapticTypes type) {
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(type);
    }
}

void SetInputEnabled(bool enabled) {
    if (IInputService* input = Services::Input()) {
        input->SetEnabled(enabled);
    }
}

// Gives -1 when there is no engine or no active scene, so callers get a plain number to compare
// and need no null checks.
int ActiveSceneIndex() {
    Platform::Engine* engine = Platform::Engine::Current();
    const Platform::Scene* active = engine != nullptr ? engine->Scenes().GetActiveScene() : nullptr;
    return active != nullptr ? active->BuildIndex() : -1;
}

template <typename F>
void CallHook(const F& hook, const char* what, auto&&... args) {
    // Calling an empty std::function throws, so an unset hook is logged under its description
    // instead and the caller carries on.
    if (hook) {
        hook(args...);
    } else {
        Debug::Log(std::string(what) + ": not available yet");
    }
}

const char* ScreenName(GameScreen screen) {
    switch (screen) {
    case GameScreen::Title:
        return "title screen";
    case GameScreen::EndScreen:
        return "end screen";
    case GameScreen::GameHud:
        return "game HUD";
    case GameScreen::Victory:
        return "victory screen";
    case GameScreen::Defeat:
        return "defeat screen";
    case GameScreen::Shop:
        return "shop screen";
    case GameScreen::Unlock:
        return "item-unlocked screen";
    }
    return "screen";
}

/// Shows or hides a screen; a missing one is logged and skipped.
void Show(IGameScreens* screens, GameScreen screen, bool shown) {
    if (screens == nullptr || !screens->SetShown(screen, shown)) {
        Debug::LogWarning(std::string("no ") + ScreenName(screen) + " to " + (shown ? "show" : "hide"));
    }
}

} // namespace

void GameService::Awake() {
    Instance = this;
    Services::Register<IGameService>(this);
    // The listener captures this, so the id has to be kept: OnDestroy uses it to remove the
    // listener before the pointer goes stale.
    _sceneLoadFailedId =
        ServicesEvents::OnSceneLoadFailed.Add([this](int buildIndex) { GoOnAfterBrokenScene(buildIndex); });
}

void GameService::Start() {
    StartRoutine(WireScreens());
}

void GameService::OnDestroy() {
    // Cleared just when it still points here; if another service has taken the slot in its Awake,
    // that one stays reachable.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IGameService>(this);
    ServicesEvents::OnSceneLoadFailed.Remove(_sceneLoadFailedId);
}

LocationType GameService::Location() const {
    return Stored().Location;
}

void GameService::SetLocation(LocationType location) {
    Stored().Location = location;
    Norvo::Storage::Storage::Save();
}

bool GameService::IsMenu() {
    return ActiveSceneIndex() == EngineConstants::MAIN_MENU_INDEX;
}

bool GameService::IsEndScreen() {
    return ActiveSceneIndex() == EngineConstants::END_SCREEN_INDEX;
}

Platform::Routine GameService::WireScreens() {
    // The UI controller builds its screens on the frame it is created.
    co_await Platform::NextFrame();
    if (IGameScreens* screens = IGameScreens::Current()) {
        BindScreens(*screens);
    } else {
        Debug::LogWarning("game service: no screens to wire; their buttons do nothing");
    }
    // With a boot service present, Init is not called from here. Without one this call sets the
    // level up, and it comes after the wiring so that the buttons are bound before Init shows a
    // screen.
    if (Services::Boot() == nullptr) {
        Init();
    }
}

void GameService::BindScreens(IGameScreens& screens) {
    // The screens outlive a destroyed service (tests, shutdown): a click then does nothing.
    const Platform::Ref<GameService> self(this);
    const auto bind = [&screens, &self](GameButton button, const char* name, void (GameService::*handler)()) {
        // The click handler outlives this call, so it holds its own copies of self and handler;
        // screens is used during the call alone and can stay a reference.
        const bool bound = screens.BindClick(button, [self, handler] {
            if (GameService* service = self.Get()) {
                (service->*handler)();
            }
        });
        if (bound) {
            return;
        }
        // A screen still to come is no fault; a built screen without its control is.
        if (screens.HasScreenOf(button)) {
            Debug::LogWarning(std::string("game service: no control ") + name + " to wire");
        } else {
            Debug::Log(std::string("game service: ") + name + " waits for its screen");
        }
    };
    // The title's play button and the defeat screen's next button share a handler, because both
    // load whatever level number is stored.
    bind(GameButton::TitlePlay, "TitleUI.PlayButton", &GameService::OnNextButton);
    bind(GameButton::DefeatNext, "DefeatUI.NextButton", &GameService::OnNextButton);
    bind(GameButton::DefeatRestart, "DefeatUI.RestartButton", &GameService::Restart);
    bind(GameButton::VictoryMultiply, "VictoryUI.MultiplieCoinsButton", &GameService::OnMultiplieMoney);
    bind(GameButton::VictoryContinue, "VictoryUI.ContinueButton", &GameService::OnNoThanksButton);
    bind(GameButton::VictoryNoThanks, "VictoryUI.NoThanksButton", &GameService::OnNoThanksButton);
    bind(GameButton::VictoryContinueOne, "VictoryUI.ContinueOneBtn", &GameService::OnCountinueBtn);
    bind(GameButton::VictoryRestart, "VictoryUI.RestartButton", &GameService::OnVictoryRestartButton);
    bind(GameButton::HudRestart, "GameUI.RestartButton", &GameService::Restart);
    bind(GameButton::HudSkip, "GameUI.SkipButton", &GameService::OnSkipButton);
    bind(GameButton::DebugGreenScreen, "DebugUI.GreenScreenButton", &GameService::Restart);
    bind(GameButton::ShopClose, "ShopUI.ShopCloseButton", &GameService::OnShopClosed);
    bind(GameButton::OfferClose, "ShopUI.OfferCloseButton", &GameService::OnShopClosed);
    bind(GameButton::ShopGetMoney, "ShopUI.ShopGetMoneyButton", &GameService::OnAddMoneyButton);
    bind(GameButton::OfferGetMoney, "ShopUI.OfferGetMoneyButton", &GameService::OnAddMoneyButton);
    bind(GameButton::UnlockGetItAds, "UnlockUI.GetItAdsButton", &GameService::OnUnlockGetItAdsButton);
    bind(GameButton::UnlockCancel, "UnlockUI.CancelButton", &GameService::OnCloseUnlockScreen);
}

void GameService::Init() {
    // A scene that gets as far as Init has loaded, so the run of broken levels is over and the
    // next failure starts a new count.
    _brokenLevelsSkipped = 0;
    _gameOver = false;
    // Until the next victory sets it again, this keeps OnVictoryRestartButton from taking coins
    // back for a level that was not won.
    _won = false;
    _coins = 0;
    _keys = 0;
    _unlockedContentDataId.clear();

    _level = Stored().Level;

    ILevelsService* levels = Services::Levels();
    if (levels != nullptr) {
        levels->LoadData();
    }
    // EpisodeInfo needs the concrete LevelsService, not the interface. The cast gives null both
    // for a missing service and for another implementation, so both cases take the fallback, where
    // level 5 becomes episode index 4 and IsStage() is false.
    if (auto* service = dynamic_cast<LevelsService*>(levels)) {
        _episodeInfo.Init(*service, _level);
    } else {
        Debug::LogWarning("game service: no levels service; the level is not part of an episode");
        _episodeInfo = {.EpisodeLevel = _level,
                        .EpisodeIndex = Saturating::Sub(_level, 1),
                        .EpisodeLength = -1,
                        .StageIndex = -1,
                        .StageCount = -1};
    }

    IAudioService* audio = Services::Audio();
    // Music that is already playing is left alone, so going from level to level does not start the
    // track again.
    if (audio != nullptr && !audio->IsMusicPlaying()) {
        audio->PlayMusic(Configs::Game.Get().Audio_Background, true);
    }
    ApplyMutes();

    // Has to come after _level is set and the level data is loaded: the permutation reads the
    // level back through IGameService::Level() to find its pass.
    if (auto* permutation = Platform::Engine::Current()->Scenes().FindObjectOfType<CyclicPermutation>()) {
        permutation->Init();
    }
    ServicesEvents::Init();
    SetInputEnabled(true);

    IGameScreens* screens = IGameScreens::Current();
    // Shows the balance together with the episode coins that are not banked yet: 100 and 20 show
    // as 120. The saturating sum stops at the int limit instead of overflowing.
    if (screens == nullptr || !screens->ShowCoins(Saturating::Add(Stored().Coins, Stored().EpisodeCoins))) {
        Debug::LogWarning("no coin counter to show");
    }
    Norvo::Storage::Storage::Save();

    CallHook(Hooks.ApplySystemLanguage, "device language");
    ShowLevelScreen(screens);

    auto* player = Platform::Engine::Current()->Scenes().FindObjectOfType<PlayerController>();
    // May point player at a replacement, so it has to run before the size events and the player's
    // Init; otherwise they would go to the object being destroyed.
    UseEquippedSkin(player);
    TellLevelThePlayerSize(player);
    if (player != nullptr) {
        player->Init();
    }

    EventContrl::Event("start", _level);
}

// Both events carry the same size. A scene without an event bus or a player has nothing to tell,
// so the return is silent.
void GameService::TellLevelThePlayerSize(const PlayerController* player) {
    EventManager* bus = EventManager::eventInstance;
    if (bus == nullptr || player == nullptr) {
        return;
    }
    bus->TriggerEvent(EventKey::EventIsKic, player->CurrentSizeType);
    bus->TriggerEvent(EventKey::EventOpenbuttonBoxCollider, player->CurrentSizeType);
}

void GameService::ShowLevelScreen(IGameScreens* screens) {
    if (IsMenu()) {
        Show(screens, GameScreen::Title, true);
    } else if (IsEndScreen()) {
        Show(screens, GameScreen::EndScreen, true);
    } else {
        // The selection sound, the HUD, the green-screen check and the StartGame event belong to
        // playable levels; the menu and the end screen just show their screen.
        if (IAudioService* audio = Services::Audio()) {
            audio->PlayFX(Configs::Game.Get().Audio_Level_Selection);
        }
        Show(screens, GameScreen::GameHud, true);
        CheckGreenScreen();
        ServicesEvents::StartGame();
    }
}

// The pointer comes in by reference and changes on the last line, after every check has passed. A
// missing hook, an empty name, a failed template or a skin without a controller therefore leaves
// the caller with the level's own player.
void GameService::UseEquippedSkin(PlayerController*& player) {
    if (!Hooks.EquippedSkinTemplate) {
        return;
    }
    const std::string skin = Hooks.EquippedSkinTemplate();
    if (skin.empty() || player == nullptr) {
        return;
    }
    // The copy takes the old player's position, rotation and parent, so it stands exactly where
    // the level placed the original.
    Platform::Transform& old = player->GetTransform();
    auto copy = Platform::Templates::Instantiate(skin, old.Position(), old.Rotation(), old.Parent());
    if (!copy) {
        Debug::LogError("player skin \"" + skin + "\": " + copy.Error() + "; the level's player stays");
        return;
    }
    auto* replacement = copy.Value()->GetComponentInChildren<PlayerController>(true);
    if (replacement == nullptr) {
        // A skin without a body cannot play; keep the one the level has.
        Debug::LogError("player skin \"" + skin + "\" has no player controller; the level's player stays");
        Platform::Destroy(copy.Value());
        return;
    }
    // Copied while the old player still exists; the hook below then reports this size for the
    // replacement.
    replacement->CurrentSizeType = player->CurrentSizeType;
    Debug::Log("player skin \"" + skin + "\" replaces the level's player");
    Platform::Destroy(&player->GetGameObject());
    CallHook(Hooks.SendPlayerSize, "player size events", replacement->CurrentSizeType);
    player = replacement;
}

void GameService::DeInit() {
    ServicesEvents::DeInit();
}

void GameService::GameOverState() {
    // Turns away any later Victory or Defeat until Init clears it, so a level cannot be both won
    // and lost.
    _gameOver = true;
    Show(IGameScreens::Current(), GameScreen::GameHud, false);
    SetInputEnabled(false);
}

void GameService::Victory() {
    if (_gameOver) {
        return;
    }
    GameOverState();
    _won = true;
    _banked = false;
    // The per-victory fields are cleared before KeepLevelCoins runs; clearing them afterwards
    // would wipe the amount that OnVictoryRestartButton takes back.
    _keptCoins = 0;
    _multiplyStarted = false;
    Haptic(FeedbackHapticTypes::MediumImpact);
    KeepLevelCoins();
    ServicesEvents::Victory(IsStage());

    IGameScreens* screens = IGameScreens::Current();
    // Read after KeepLevelCoins, so the amount on the screen includes the coins of the level just
    // won.
    if (screens == nullptr || !screens->ShowVictory(Stored().EpisodeCoins)) {
        Debug::LogWarning("no victory screen to show");
    }
    ChangeLocation();

    EventContrl::Event("final", _level);
    // The counters go into the event before they are zeroed below, so each report covers the time
    // since the previous victory.
    EventContrl::Event("self_inGame", {{"level", std::to_string(_level)},
                                       {"fail", std::to_string(deaftNum)},
                                       {"skip", std::to_string(skinbtn)}});
    deaftNum = 0;
    skinbtn = 0;
    // A victory reached through the skip button leaves out this SDK call and the more-games
    // button. The flag is cleared right after, so it holds for one victory.
    if (!isSkip) {
        SdkController::creatYsAD(true);
        CallHook(Hooks.ShowMoreGamesButton, "more-games button", true);
    }
    isSkip = false;
}

void GameService::Defeat() {
    if (_gameOver) {
        return;
    }
    GameOverState();
    ServicesEvents::Defeat();
    Restart();
    // Init leaves this count alone, so it adds up over retries: two defeats followed by a win are
    // reported as fail 2.
    deaftNum += 1;
    EventContrl::Event("fail", _level);
}

void GameService::StartLoad(int buildIndex, bool isRestart) {
    // The handle is empty before the first load and finished after a completed one; in both cases
    // the new load may start.
    if (_loading && !_loading->Finished()) {
        // Two loads at once would leave two game scenes behind; the first one wins.
        Debug::LogWarning("scene " + std::to_string(buildIndex) + " asked for while a load runs; ignored");
        return;
    }
    _loading = StartRoutine(LoadLevel(buildIndex, isRestart));
}

Platform::Routine GameService::LoadLevel(int buildIndex, bool isRestart) {
    ISceneService* scene = Services::Scene();
    if (scene == nullptr) {
        Debug::LogError("no scene service; scene " + std::to_string(buildIndex) + " is not loaded");
        co_return;
    }
    co_await scene->LoadScene(buildIndex, true, isRestart);
    // GameOverState switched the input off at the verdict. A restart gives it back here, once the
    // awaited load has ended, so touches do nothing while the scene is being replaced.
    if (isRestart) {
        SetInputEnabled(true);
    }
}

// The scenes before START_LEVEL_INDEX are not levels. If a build had 12 scenes and levels began at
// index 2, this would give 10.
int GameService::LevelSceneCount() {
    return Platform::Engine::Current()->Scenes().SceneCountInBuildSettings() -
           EngineConstants::START_LEVEL_INDEX;
}

// Moves on from a scene that failed to load, trying each level scene at most once in a row so that
// a build without a loadable level cannot loop. With 3 level scenes and stored level 5, three
// failures move the stored level to 8; the fourth puts it back to 5 and asks for the main menu.
void GameService::GoOnAfterBrokenScene(int buildIndex) {
    StorageData& stored = Stored();
    const bool wasLevel = buildIndex >= EngineConstants::START_LEVEL_INDEX;
    if (wasLevel && _brokenLevelsSkipped < LevelSceneCount()) {
        // The post-increment makes this true for the first failure of a run alone, so the
        // remembered level is the one the player was really at.
        if (_brokenLevelsSkipped++ == 0) {
            _levelBeforeSkipping = stored.Level;
        }
        const int skipped = stored.Level;
        stored.Level = Saturating::Add(skipped, 1);
        Norvo::Storage::Storage::Save();
        Debug::LogWarning("level " + std::to_string(skipped) + " is skipped: its scene does not load");
        if (const std::optional<int> next = StoredLevelScene()) {
            ReplaceFailedLoad(*next);
        }
        return;
    }
    if (wasLevel) {
        // Every level tried is broken; the player keeps the level they were at.
        stored.Level = _levelBeforeSkipping;
        _brokenLevelsSkipped = 0;
        Norvo::Storage::Storage::Save();
    }
    // Asking for the menu again after it failed would fail the same way without end, so the chain
    // of replacements stops here.
    if (buildIndex == EngineConstants::MAIN_MENU_INDEX) {
        Debug::LogError("the main menu does not load either; nothing left to show");
        return;
    }
    Debug::LogWarning("no level loads; back to the main menu");
    ReplaceFailedLoad(EngineConstants::MAIN_MENU_INDEX);
}

// Goes around StartLoad on purpose: the failed load's routine may still count as running, and
// StartLoad would then ignore the replacement.
void GameService::ReplaceFailedLoad(int buildIndex) {
    // Called at the very end of the failed load, which may be ours: the next one takes its place
    // at once, so the curtain stays down in between.
    _loading = StartRoutine(LoadLevel(buildIndex, false));
}

void GameService::Restart() {
    ISceneService* scene = Services::Scene();
    if (scene == nullptr) {
        Debug::LogError("no scene service; the level cannot restart");
        return;
    }
    // Takes the build index of the scene service, not the stored level, so the same scene comes
    // back even after a victory has moved the stored level on.
    StartLoad(scene->BuildIndex(), true);
}

std::optional<int> GameService::StoredLevelScene() {
    ILevelsService* levels = Services::Levels();
    if (levels == nullptr) {
        Debug::LogError("no levels service; the next level cannot load");
        return std::nullopt;
    }
    int cyclesCount = 0;
    int notUsingLevels = 0;
    // The call wants both counters as outputs, but just the returned index matters here. It counts
    // from the first level scene, so the offset below turns it into a build index: index 3 with
    // levels starting at 2 would be scene 5.
    const int k = levels->GetLevelIndex(Stored().Level, cyclesCount, notUsingLevels);
    return k + EngineConstants::START_LEVEL_INDEX;
}

void GameService::JumpLevel() {
    if (const std::optional<int> scene = StoredLevelScene()) {
        StartLoad(*scene, false);
    }
}

void GameService::LoadLevelByIndex(int index) {
    // Picks the scene by position and leaves the stored level number alone; Init still takes its
    // level from storage.
    StartLoad(index + EngineConstants::START_LEVEL_INDEX, false);
}

void GameService::LaunchMainMenu() {
    StartLoad(EngineConstants::MAIN_MENU_INDEX, false);
}

void GameService::OnVictoryRestartButton() {
    StorageData& stored = Stored();
    // The victory moved the stored level on; never below the first level.
    stored.Level = std::max(1, Saturating::Sub(stored.Level, 1));
    if (_won && !_banked) {
        // The replay picks its coins up again; the first play's must not be banked with them.
        stored.EpisodeCoins = std::max(0, Saturating::Sub(stored.EpisodeCoins, _keptCoins));
        _keptCoins = 0;
    }
    Norvo::Storage::Storage::Save();
    Restart();
}

void GameService::AddCoins(int count, glm::vec3 worldPosition) {
    StartRoutine(AddCoinsRoutine(count, worldPosition));
    Haptic(FeedbackHapticTypes::LightImpact);
    // The count rises at once, while the flying coins are shown by the routine a frame later; a
    // missing coin counter therefore costs the animation, not the coins.
    _coins = Saturating::Add(_coins, count);
}

Platform::Routine GameService::AddCoinsRoutine(int count, glm::vec3 worldPosition) {
    co_await Platform::NextFrame();
    IGameScreens* screens = IGameScreens::Current();
    if (screens == nullptr || !screens->FlyCoins(count, worldPosition)) {
        Debug::LogWarning("no coin counter to fly coins to");
    }
}

void GameService::AddKeys(int count) {
    Haptic(FeedbackHapticTypes::LightImpact);
    _keys = Saturating::Add(_keys, count);
}

// Keeps the fraction of level + 1 over a full round of four locations and picks by quarter. With
// changeAfter 5 a round is 20: level 7 gives 8 / 20 = 0.4, the bedroom; level 12 gives 0.65, the
// garage; level 27 gives 1.4, whose fraction 0.4 is the bedroom again.
LocationType GameService::LocationForLevel(int level, int changeAfter) {
    const float cycle = 4.0f * static_cast<float>(changeAfter);
    const float ratio = (static_cast<float>(level) + 1.0f) / cycle;
    const float x = ratio - std::floor(ratio);
    if (x <= 0.25f) {
        return LocationType::Kitchen;
    }
    if (x <= 0.5f) {
        return LocationType::Bedroom;
    }
    if (x <= 0.75f) {
        return LocationType::Garage;
    }
    return LocationType::Kidsroom;
}

void GameService::ChangeLocation() {
    if (ILevelsService* levels = Services::Levels()) {
        const auto events = levels->GetEventsByType(LevelEventType::Location);
        // A single location event in the level data is enough to switch the count-based rule off.
        // Without a levels service, or with no such events, the count decides.
        if (events && !events->empty()) {
            return;
        }
    }
    // Uses _level, the level that was just played, because the stored number may already point at
    // the next one. SetLocation also saves.
    SetLocation(LocationForLevel(_level, Configs::Game.Get().ChangeColorSchemeAfter));
}

REFLECT_COMPONENT(GameService) {
    // Each string is the name an operation is registered under, separate from the C++ identifier;
    // a method can be renamed without changing that name as long as its string stays.
    type.Operation("Init", &GameService::Init)
        .Operation("Victory", &GameService::Victory)
        .Operation("Defeat", &GameService::Defeat)
        .Operation("Restart", &GameService::Restart)
        .Operation("JumpLevel", &GameService::JumpLevel)
        .Operation("OnNextButton", &GameService::OnNextButton)
        .Operation("LoadLevelByIndex", &GameService::LoadLevelByIndex)
        .Operation("LaunchMainMenu", &GameService::LaunchMainMenu)
        .Operation("OnVictoryRestartButton", &GameService::OnVictoryRestartButton)
        .Operation("OnShopClosed", &GameService::OnShopClosed)
        .Operation("OnNoThanksButton", &GameService::OnNoThanksButton)
        .Operation("OnVictoryContinue", &GameService::OnVictoryContinue)
        .Operation("OnCountinueBtn", &GameService::OnCountinueBtn)
        .Operation("OnSkipButton", &GameService::OnSkipButton)
        .Operation("OnAddMoneyButton", &GameService::OnAddMoneyButton)
        .Operation("OnUnlockGetItAdsButton", &GameService::OnUnlockGetItAdsButton)
        .Operation("OnCloseUnlockScreen", &GameService::OnCloseUnlockScreen)
        .Operation("ToggleSound", &GameService::ToggleSound)
        .Operation("ToggleMusic", &GameService::ToggleMusic)
        .Operation("ToggleHaptic", &GameService::ToggleHaptic)
        .Operation("CheckGreenScreen", &GameService::CheckGreenScreen)
        .Operation("ChangeLocation", &GameService::ChangeLocation);
}
