/*
 * Runs the level-complete screen: it fills the captions, turns between two pages, steers the music
 * and sends coins flying to the counter. Awake captures the authored caption formats and connects
 * the buttons and the victory event, so it has to run before anything writes a number. OnEnable
 * resets the widgets for a new showing, while a victory reaches ShowWinPanel through the event.
 * Both ways of leaving go through LeaveScreen and differ only in whether the after-win advert
 * follows. A missing game, audio or UI service skips the step that needs it.
 */
#include "ui/screens/VictoryUI.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IAudioService.h"
#include "frame/IGameService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/SdkController.h"
#include "persistence/RemoteConfigData.h"
#include "persistence/Storage.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/GameService.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/ScreenHelpers.h"

namespace {

/// The text a caption was authored with, even before the caption's own Awake has run.
std::string AuthoredText(const Platform::UI::Text* text) {
    if (text == nullptr) {
        return {};
    }
    // An empty template means the caption has not split off its format yet, so its raw value still
    // is the format.
    return text->Template().empty() ? text->Value : text->Template();
}

/// Adds a click duty that is skipped once the screen is gone.
void Bind(Platform::UI::Button* button, VictoryUI* screen, void (VictoryUI::*handler)()) {
    if (button == nullptr) {
        return;
    }
    // The listener holds a Ref rather than the bare pointer, so a click that arrives after the
    // screen is destroyed finds null and does nothing.
    button->OnClick.AddListener([self = Platform::Ref<VictoryUI>(screen), handler] {
        if (VictoryUI* alive = self.Get()) {
            (alive->*handler)();
        }
    });
}

} // namespace

void VictoryUI::Awake() {
    // The formats are read before any number is written; later calls fill these copies and not the
    // text then on display.
    _levelFormat = AuthoredText(_levelText.Get());
    _coinsTemplate = AuthoredText(_coinsTextMesh.Get());
    _multiplieCoinsTemplate = AuthoredText(_multiplieCoinsTextMesh.Get());
    // Bound now, so these run before the game service's handlers, which it adds a frame later.
    if (MultiplyCoinsButtonUI* multiply = MultiplieCoinsButton.Get()) {
        multiply->OnClick.Add(this, &VictoryUI::OnMultiplyPressed);
    }
    Bind(ContinueButton.Get(), this, &VictoryUI::OnNextLevel);
    Bind(NoThanksButton.Get(), this, &VictoryUI::OnNextLevel);
    Bind(ContinueOneBtn.Get(), this, &VictoryUI::OnNextLevel1);
    Bind(_backToPanelButton.Get(), this, &VictoryUI::OnBackToPanel);
    // The id is kept because OnDestroy needs it to unsubscribe; the event does not belong to the
    // screen and would otherwise still call into it.
    _victoryId = ServicesEvents::OnVictory.Add(this, &VictoryUI::ShowWinPanel);
}

void VictoryUI::OnDestroy() {
    ServicesEvents::OnVictory.Remove(_victoryId);
    _victoryId = -1;
}

void VictoryUI::OnEnable() {
    // A multiply at an earlier victory locked it; every victory offers the choice again.
    if (Platform::UI::Button* noThanks = NoThanksButton.Get()) {
        noThanks->Interactable = true;
    }
    ScreenHelpers::SetShown(MultiplyCoinsBlock.Get(), false);
    ScreenHelpers::SetShown(ContinueBlock.Get(), true);
    // Reused as the page reset: a screen hidden while on its second page opens on the first again,
    // with the backdrop on.
    OnBackToPanel();
    ScreenHelpers::SetShown(RestartButton.Get(), !ScreenHelpers::Remote().SkipInsteadRestart);
}

void VictoryUI::ShowEpisodeCoins(int coins) {
    MultiplierBoxUI* bar = MultiplierBox.Get();
    if (bar == nullptr) {
        // Without a bar there is no multiplier, so both lines show the plain amount.
        SetupMultiplieCoinsButton(coins, coins);
        return;
    }
    bar->Coins = coins;
    // The multiplied line holds the whole product, not the extra: 50 coins with the selector on 3
    // show 50 and 150.
    SetupMultiplieCoinsButton(coins, coins * bar->GetCurrentMultiplier(false));
}

void VictoryUI::SetupMultiplieCoinsButton(int coins, int addRewarded) {
    ScreenHelpers::ShowNumber(_coinsTextMesh.Get(), _coinsTemplate, coins);
    ScreenHelpers::ShowNumber(_multiplieCoinsTextMesh.Get(), _multiplieCoinsTemplate, addRewarded);
}

SpawnCoinsData VictoryUI::SpawnDescription(int coins, int rewarded) {
    // Both bursts share one description sized by the sum: 20 coins and 60 rewarded give 80 and a
    // spread of 400, whichever line they start from.
    const int total = coins + rewarded;
    return SpawnCoinsData(1.0f, 1, static_cast<float>(total), 5.0f * static_cast<float>(total), 0.4f, 1.0f,
                          true);
}

glm::vec2 VictoryUI::ScreenPositionOf(const Platform::Component& element) {
    const glm::vec3 pixels = element.GetTransform().Position();
    float scale = 1.0f;
    const IUIController* ui = Services::UI();
    // The UI controller's canvas is preferred; the element's own canvas is asked only when there
    // is no such canvas. With neither, the scale stays 1 and pixels are returned unchanged.
    if (const Platform::Canvas* canvas = ui != nullptr ? ui->Canvas() : nullptr) {
        scale = canvas->ScaleFactor();
    } else if (const auto* rect = element.GetComponent<Platform::UI::RectTransform>()) {
        if (const Platform::Canvas* own = rect->GetCanvas()) {
            scale = own->ScaleFactor();
        }
    }
    // At a scale of 1.5 a position of 540 pixels becomes 360 units. A zero or negative scale
    // counts as 1, which avoids dividing by zero.
    return glm::vec2(pixels) / (scale > 0.0f ? scale : 1.0f);
}

void VictoryUI::SpawnCoins(int coins, int rewarded) {
    if (coins <= 0 && rewarded <= 0) {
        return;
    }
    IUIController* ui = Services::UI();
    CoinsUI* counter = ui != nullptr ? ui->Get<CoinsUI>() : nullptr;
    if (counter == nullptr) {
        Debug::LogWarning("victory screen: no coin counter for the coins to fly to");
        return;
    }
    const SpawnCoinsData data = SpawnDescription(coins, rewarded);
    // Each burst is checked by itself, so a zero amount or an unassigned caption drops that burst
    // and leaves the other.
    if (coins > 0 && _coinsTextMesh) {
        counter->SpawnCoins(ScreenPositionOf(*_coinsTextMesh), coins, data);
    }
    if (rewarded > 0 && _multiplieCoinsTextMesh) {
        counter->SpawnCoins(ScreenPositionOf(*_multiplieCoinsTextMesh), rewarded, data);
    }
}

void VictoryUI::ShowWinPanel(bool isStage) {
    const GameSettings& settings = Configs::Game.Get();
    IGameService* game = Services::Game();
    // The sound setting gates only this ramp down; the jingle and the ramp up below are requested
    // either way.
    if (game != nullptr && Norvo::Storage::Storage::Data().SoundOn) {
        game->SetMusicVolume(settings.LowVolumeValue, settings.TimeForLowVolume);
    }
    if (IAudioService* audio = Services::Audio()) {
        audio->SetMusicVolume(0.0f);
        audio->PlayFX(settings.Audio_Win_3Stars);
    }
    // Replaces the ramp down: the music comes back from silence to full.
    if (game != nullptr) {
        game->SetMusicVolume(1.0f, settings.TimeForFullVolume);
    }
    ScreenHelpers::ShowNumber(_levelText.Get(), _levelFormat, ScreenHelpers::CurrentLevel());
    ScreenHelpers::SetShown(Roadmap.Get(), isStage);
}

void VictoryUI::OnNextLevel() {
    // Music, button and native advert are dealt with first, then the after-win advert is requested
    // for the level current at the time of the press.
    LeaveScreen();
    SdkController::creatAd(SdkController::LEVEL_WIN, ScreenHelpers::CurrentLevel());
}

void VictoryUI::OnMultiplyPressed() {
    // No going-on advert here: it would cover the screen just as the rewarded one is asked for,
    // and the channel shows one advert at a time.
    LeaveScreen();
}

void VictoryUI::LeaveScreen() {
    SetMusicVolumeMax();
    // The hook is optional and is tested before the call, since it may not have been set.
    if (GameService::Hooks.ShowMoreGamesButton) {
        GameService::Hooks.ShowMoreGamesButton(false);
    }
    SdkController::creatYsAD(false);
}

void VictoryUI::OnNextLevel1() {
    ScreenHelpers::SetShown(test1.Get(), false);
    ScreenHelpers::SetShown(test2.Get(), true);
    if (Platform::UI::Image* backdrop = _backdrop.Get()) {
        // Only the image component is switched off, not its object; OnBackToPanel must switch it
        // on again.
        backdrop->SetEnabled(false);
    }
}

void VictoryUI::OnBackToPanel() {
    ScreenHelpers::SetShown(test1.Get(), true);
    ScreenHelpers::SetShown(test2.Get(), false);
    if (Platform::UI::Image* backdrop = _backdrop.Get()) {
        backdrop->SetEnabled(true);
    }
}

void VictoryUI::SetMusicVolumeMax() {
    if (IGameService* game = Services::Game()) {
        game->SetMusicVolume(1.0f, Configs::Game.Get().TimeForFullVolume);
    }
}

// Makes the widget references and handlers reachable by name. The two public template strings are
// left out because Awake derives them from the captions.
REFLECT_COMPONENT(VictoryUI) {
    type.Field("MultiplieCoinsButton", &VictoryUI::MultiplieCoinsButton)
        .Field("ContinueButton", &VictoryUI::ContinueButton)
        .Field("NoThanksButton", &VictoryUI::NoThanksButton)
        .Field("RestartButton", &VictoryUI::RestartButton)
        .Field("ContinueOneBtn", &VictoryUI::ContinueOneBtn)
        .Field("test1", &VictoryUI::test1)
        .Field("test2", &VictoryUI::test2)
        .Field("ActiveRewardObject", &VictoryUI::ActiveRewardObject)
        .Field("InActiveRewardObject", &VictoryUI::InActiveRewardObject)
        .Field("MultiplierBox", &VictoryUI::MultiplierBox)
        .Field("Roadmap", &VictoryUI::Roadmap)
        .Field("_coinsTextMesh", &VictoryUI::_coinsTextMesh)
        .Field("_multiplieCoinsTextMesh", &VictoryUI::_multiplieCoinsTextMesh)
        .Field("_levelText", &VictoryUI::_levelText)
        .Field("MultiplyCoinsBlock", &VictoryUI::MultiplyCoinsBlock)
        .Field("ContinueBlock", &VictoryUI::ContinueBlock)
        .Field("_backdrop", &VictoryUI::_backdrop)
        .Field("_backToPanelButton", &VictoryUI::_backToPanelButton)
        .Operation("ShowWinPanel", &VictoryUI::ShowWinPanel)
        .Operation("OnNextLevel", &VictoryUI::OnNextLevel)
        .Operation("OnNextLevel1", &VictoryUI::OnNextLevel1)
        .Operation("OnBackToPanel", &VictoryUI::OnBackToPanel)
        .Operation("OnMultiplyPressed", &VictoryUI::OnMultiplyPressed)
        .Operation("SetMusicVolumeMax", &VictoryUI::SetMusicVolumeMax);
}
