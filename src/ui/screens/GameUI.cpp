/*
 * Drives the in-level HUD. Awake binds the buttons, registers the screen as the game HUD and
 * subscribes to service start-up; OnEnable refreshes level, icons and shop tutorial from stored
 * data each time the screen appears. ResetButtons sets the before-play layout and makes sure
 * swipes are heard; a swipe then swaps the menu buttons for restart, or for a delayed skip button.
 * OnDestroy undoes the registrations, since their handlers point back at this object.
 */
#include "ui/screens/GameUI.h"

#include "frame/IShopService.h"

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/RemoteConfigData.h"
#include "persistence/Storage.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/sdk/channel/IChannelSdk.h"
#include "ui/screens/ScreenHelpers.h"

namespace {

// The listener keeps a raw pointer to the screen, so the screen must live as long as the button
// can fire. A null button is skipped, which lets a layout leave some out.
void Bind(Platform::UI::Button* button, GameUI* screen, void (GameUI::*handler)()) {
    if (button != nullptr) {
        button->OnClick.AddListener([screen, handler] { (screen->*handler)(); });
    }
}

// The text completes the warning, so the log names the action that was lost. Callers still have to
// check for null.
IGameService* Game(const char* what) {
    IGameService* game = Services::Game();
    if (game == nullptr) {
        Debug::LogWarning(std::string("game HUD: no game service to ") + what);
    }
    return game;
}

} // namespace

void GameUI::Awake() {
    if (const Platform::UI::Text* caption = _levelText.Get()) {
        // The caption's own Awake may not have run yet; its authored value is the format.
        _levelFormat = caption->Template().empty() ? caption->Value : caption->Template();
    }
    SetTint(0.0f);
    IGameHud::Use(this); // a collected key reaches the keys row through it
    Bind(_toggleMusicButton.Get(), this, &GameUI::ToggleMusic);
    Bind(_toggleSoundButton.Get(), this, &GameUI::ToggleSound);
    Bind(_toggleHapticButton.Get(), this, &GameUI::ToggleHaptic);
    Bind(_shopButton.Get(), this, &GameUI::OnShop);
    // The shop opens over this screen's scene and brings the player back to it.
    OnShopButton.Add([] {
        // The shop service is looked up at the tap, not at binding, so one registered after Awake
        // is still found.
        if (auto* shop = Services::Shop()) {
            shop->OpenShop(false, true);
        }
    });
    Bind(PrivacyButton.Get(), this, &GameUI::OnPrivacy);
    Bind(UserAgreementButton.Get(), this, &GameUI::OnUserAgreement);
    if (Platform::GameObject* menu = _openMenuButton.Get()) {
        Bind(menu->GetComponent<Platform::UI::Button>(), this, &GameUI::OnOpenMenu);
    }
    // The services may start before or after this screen. The direct call below covers those
    // already running, and this handler repeats the reset once they are ready, which also picks up
    // a game service that was absent before.
    _initId = ServicesEvents::OnInit.Add([this] { ResetButtons(); });
    ResetButtons();
}

void GameUI::OnDestroy() {
    IGameHud::Release(this);
    ServicesEvents::OnInit.Remove(_initId);
    StopListeningToSwipes();
}

void GameUI::OnEnable() {
    const StorageData& stored = Norvo::Storage::Storage::Data();
    const int level = ScreenHelpers::CurrentLevel();
    ScreenHelpers::ShowNumber(_levelText.Get(), _levelFormat, level);
    ScreenHelpers::SetShown(_shopButton.Get(), ScreenHelpers::ShopButtonAllowed(level) ||
                                                   ScreenHelpers::IsChannelOrCommonBuild());
    SetButtonsBack();
    // The tint takes every touch but the shop button's; without a shop screen to lead into it
    // would only stop the level being played.
    const auto* shop = Services::Shop();
    // CanOpenShop is asked as well as the pointer, because a registered service may still have no
    // shop to open.
    const bool shopExists = shop != nullptr && shop->CanOpenShop();
    // All three conditions must hold; otherwise the call passes false and clears any tint left
    // from an earlier showing.
    SetShopButtonTutorial(shopExists && ScreenHelpers::ShopButtonAllowed(level) &&
                          !stored.ShopButtonTutorialCompleted);
    ScreenHelpers::SetShown(PlayerReceiverObject.Get(), true);
    ScreenHelpers::SetShown(OtherUIObjects.Get(), !stored.HideGameUI);
}

void GameUI::OnDisable() {
    if (_skipButtonShowDelayRoutine) {
        // Stopped so that the skip button does not turn up from a swipe made before the HUD was
        // hidden. Clearing the handle lets the next swipe start a full delay.
        StopRoutine(_skipButtonShowDelayRoutine);
        _skipButtonShowDelayRoutine.reset();
    }
}

void GameUI::ResetButtons() {
    // Harmless to repeat: ListenToSwipes returns at once while the game service is unchanged, so
    // resets do not stack up handlers.
    ListenToSwipes();
    ScreenHelpers::SetShown(RestartButton.Get(), false);
    ScreenHelpers::SetShown(SkipButton.Get(), false);
    ScreenHelpers::SetShown(_openMenuButton.Get(), true);
    ScreenHelpers::SetShown(MiniAdObj.Get(), true);
    ScreenHelpers::SetShown(_toggleMusicButton.Get(), true);
    ScreenHelpers::SetShown(_toggleSoundButton.Get(), true);
    ScreenHelpers::SetShown(_toggleHapticButton.Get(), true);
    ScreenHelpers::SetShown(_shopButton.Get(), true);
}

// Two outcomes, chosen by remote configuration: with SkipInsteadRestart off, restart appears at
// once; with it on, restart is left as it is and skip appears after SKIP_BUTTON_SHOW_DELAY.
void GameUI::OnSausageSwiped() {
    ScreenHelpers::SetShown(MiniAdObj.Get(), false);
    ScreenHelpers::SetShown(_openMenuButton.Get(), false);
    ScreenHelpers::SetShown(_toggleMusicButton.Get(), false);
    ScreenHelpers::SetShown(_toggleSoundButton.Get(), false);
    ScreenHelpers::SetShown(_toggleHapticButton.Get(), false);
    ScreenHelpers::SetShown(_shopButton.Get(), false);
    if (!ScreenHelpers::Remote().SkipInsteadRestart) {
        ScreenHelpers::SetShown(RestartButton.Get(), true);
        return;
    }
    // A swipe during the wait neither restarts nor doubles the countdown, so steady swiping cannot
    // keep putting the skip button off.
    const bool pending = _skipButtonShowDelayRoutine && !_skipButtonShowDelayRoutine->Finished();
    // A hidden HUD owns no routines; the skip button waits for the next swipe it sees.
    if (!pending && GetGameObject().ActiveInHierarchy()) {
        _skipButtonShowDelayRoutine = StartRoutine(ShowSkipButtonLater(SKIP_BUTTON_SHOW_DELAY));
    }
}

Platform::Routine GameUI::ShowSkipButtonLater(float seconds) {
    // Real time: slow motion must not hold the skip button back.
    co_await Platform::WaitForSecondsRealtime(seconds);
    ScreenHelpers::SetShown(SkipButton.Get(), true);
}

void GameUI::SetTint(float alpha) {
    Platform::UI::Image* tint = _tintImage.Get();
    if (tint == nullptr) {
        return;
    }
    // At zero alpha the image is disabled, not just transparent, because an invisible but enabled
    // tint could still take touches.
    tint->SetEnabled(alpha > 0.0f);
    tint->Color.a = alpha;
}

// The icons are painted from the stored settings alone, so call this after any change to them.
void GameUI::SetButtonsBack() {
    const StorageData& stored = Norvo::Storage::Storage::Data();
    ScreenHelpers::Paint(_musicImage.Get(), stored.MusicOn);
    ScreenHelpers::Paint(_soundImage.Get(), stored.SoundOn);
    ScreenHelpers::Paint(_hapticImage.Get(), stored.HapticOn);
}

void GameUI::SetShopButtonTutorial(bool active) {
    SetTint(active ? SHOP_TUTORIAL_TINT : 0.0f);
}

void GameUI::ShowKeys(int start, int count) {
    if (KeysDisplay != nullptr) {
        KeysDisplay->ShowKeys(start, count);
    }
}

// Any tap on the shop button completes the tutorial, whether or not the tint was showing, and the
// save happens only the first time. The flag is stored and the tint cleared before the event, so
// the HUD is already in order when the shop opens.
void GameUI::OnShop() {
    StorageData& stored = Norvo::Storage::Storage::Data();
    if (!stored.ShopButtonTutorialCompleted) {
        stored.ShopButtonTutorialCompleted = true;
        Norvo::Storage::Storage::Save();
    }
    SetTint(0.0f);
    OnShopButton.Invoke();
}

void GameUI::OnPrivacy() {
    // On a platform with no channel SDK the tap does nothing; the user agreement works the same
    // way.
    if (Platform::IChannelSdk* channel = Platform::ChannelSdk::Current()) {
        channel->OpenPrivacyPolicy();
    }
}

void GameUI::OnUserAgreement() {
    if (Platform::IChannelSdk* channel = Platform::ChannelSdk::Current()) {
        channel->OpenUserAgreement();
    }
}

void GameUI::OnOpenMenu() {
    if (IGameService* game = Game("open the main menu")) {
        game->LaunchMainMenu();
    }
}

void GameUI::ToggleMusic() {
    if (IGameService* game = Game("toggle the music")) {
        game->ToggleMusic();
    }
    // Repainted even without a game service; the icon then keeps showing the unchanged stored
    // setting.
    SetButtonsBack();
}

void GameUI::ToggleSound() {
    if (IGameService* game = Game("toggle the sound")) {
        game->ToggleSound();
    }
    SetButtonsBack();
}

void GameUI::ToggleHaptic() {
    if (IGameService* game = Game("toggle haptics")) {
        game->ToggleHaptic();
    }
    SetButtonsBack();
}

// Follows the game service when it is replaced. If the pointer is the same, or both are null,
// nothing changes; otherwise the old handler is dropped before one is added to the new service.
void GameUI::ListenToSwipes() {
    IGameService* game = Services::Game();
    if (game == _swipeSource) {
        return;
    }
    StopListeningToSwipes();
    if (game != nullptr) {
        // Source and id are set together, as the id has meaning only for the service that issued
        // it.
        _swipeSource = game;
        _swipeId = game->SausageSwiped().Add([this] { OnSausageSwiped(); });
    }
}

void GameUI::StopListeningToSwipes() {
    // A service that has gone unregistered itself; its handler list went with it.
    if (_swipeSource != nullptr && Services::Game() == _swipeSource) {
        _swipeSource->SausageSwiped().Remove(_swipeId);
    }
    // Cleared in either case, so the next ListenToSwipes call subscribes afresh to whatever
    // service it finds.
    _swipeSource = nullptr;
    _swipeId = -1;
}

// Fields expose data members and operations expose methods, each under a string that has to be
// kept in step by hand when a member is renamed.
REFLECT_COMPONENT(GameUI) {
    type.Field("RestartButton", &GameUI::RestartButton)
        .Field("SkipButton", &GameUI::SkipButton)
        .Field("PrivacyButton", &GameUI::PrivacyButton)
        .Field("UserAgreementButton", &GameUI::UserAgreementButton)
        .Field("PlayerReceiverObject", &GameUI::PlayerReceiverObject)
        .Field("OtherUIObjects", &GameUI::OtherUIObjects)
        .Field("MiniAdObj", &GameUI::MiniAdObj)
        .Field("_openMenuButton", &GameUI::_openMenuButton)
        .Field("_toggleMusicButton", &GameUI::_toggleMusicButton)
        .Field("_toggleSoundButton", &GameUI::_toggleSoundButton)
        .Field("_toggleHapticButton", &GameUI::_toggleHapticButton)
        .Field("_shopButton", &GameUI::_shopButton)
        .Field("_musicImage", &GameUI::_musicImage)
        .Field("_soundImage", &GameUI::_soundImage)
        .Field("_hapticImage", &GameUI::_hapticImage)
        .Field("_levelText", &GameUI::_levelText)
        .Field("_passedStageColor", &GameUI::_passedStageColor)
        .Field("_currentStageColor", &GameUI::_currentStageColor)
        .Field("_futureStageColor", &GameUI::_futureStageColor)
        .Field("_tintImage", &GameUI::_tintImage)
        .Operation("SetTint", &GameUI::SetTint)
        .Operation("SetButtonsBack", &GameUI::SetButtonsBack)
        .Operation("SetShopButtonTutorial", &GameUI::SetShopButtonTutorial)
        .Operation("OnShop", &GameUI::OnShop)
        .Operation("OnPrivacy", &GameUI::OnPrivacy)
        .Operation("OnUserAgreement", &GameUI::OnUserAgreement)
        .Operation("OnOpenMenu", &GameUI::OnOpenMenu)
        .Operation("ToggleMusic", &GameUI::ToggleMusic)
        .Operation("ToggleSound", &GameUI::ToggleSound)
        .Operation("ToggleHaptic", &GameUI::ToggleHaptic);
}
