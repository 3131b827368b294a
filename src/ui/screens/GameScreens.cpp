/*
 * Turns the game service's requests into calls on the concrete screens. Each request looks its
 * screen up through the UI controller, acts on it and returns false (or an empty optional) when
 * the screen or the needed control is missing, so a caller can tell that nothing happened. No
 * screen pointer is kept between calls; the one shared instance is stateless and is installed
 * during static initialization. Button requests go through ButtonOf, except for the multiply
 * button, which has its own type and event.
 */
#include "ui/screens/GameScreens.h"

#include "frame/IUIController.h"
#include "frame/Services.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/DefeatUI.h"
#include "ui/screens/EndScreenUI.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/MultiplierBoxUI.h"
#include "ui/screens/MultiplyCoinsButtonUI.h"
#include "ui/screens/TitleUI.h"
#include "ui/screens/VictoryUI.h"

#include <algorithm>

namespace {

// Yields null both without a UI controller and when the controller has no such screen, so callers
// need just one check. Looking the screen up anew each time avoids holding a pointer to one that
// has since been destroyed.
template <typename T>
T* Screen() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<T>() : nullptr;
}

// Split from ButtonOf so that the four victory buttons share one screen lookup. Null means either
// no victory screen or an unset button reference.
Platform::UI::Button* VictoryButtonOf(GameButton button) {
    auto* victory = Screen<VictoryUI>();
    if (victory == nullptr) {
        return nullptr;
    }
    switch (button) {
    case GameButton::VictoryContinue:
        return victory->ContinueButton.Get();
    case GameButton::VictoryNoThanks:
        return victory->NoThanksButton.Get();
    case GameButton::VictoryContinueOne:
        return victory->ContinueOneBtn.Get();
    case GameButton::VictoryRestart:
        return victory->RestartButton.Get();
    default:
        return nullptr;
    }
}

// A null result covers a missing screen, an unset button and a value with no case here; BindClick
// reports all three as false. VictoryMultiply has no case because BindClick handles it before
// calling this.
Platform::UI::Button* ButtonOf(GameButton button) {
    switch (button) {
    case GameButton::TitlePlay:
        if (auto* title = Screen<TitleUI>()) {
            return title->PlayButton.Get();
        }
        return nullptr;
    case GameButton::DefeatNext:
        if (auto* defeat = Screen<DefeatUI>()) {
            return defeat->NextButton.Get();
        }
        return nullptr;
    case GameButton::DefeatRestart:
        if (auto* defeat = Screen<DefeatUI>()) {
            return defeat->RestartButton.Get();
        }
        return nullptr;
    case GameButton::HudRestart:
        if (auto* hud = Screen<GameUI>()) {
            return hud->RestartButton.Get();
        }
        return nullptr;
    case GameButton::HudSkip:
        if (auto* hud = Screen<GameUI>()) {
            return hud->SkipButton.Get();
        }
        return nullptr;
    case GameButton::VictoryContinue:
    case GameButton::VictoryNoThanks:
    case GameButton::VictoryContinueOne:
    case GameButton::VictoryRestart:
        return VictoryButtonOf(button);
    default:
        // The shop, unlock and debug screens are not part of this build yet.
        return nullptr;
    }
}

// Screen parts are optional references, so an unset one is skipped without failing the whole
// request.
void SetShownIfAny(Platform::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

BaseUI* ScreenOf(GameScreen screen) {
    switch (screen) {
    case GameScreen::Title:
        return Screen<TitleUI>();
    case GameScreen::EndScreen:
        return Screen<EndScreenUI>();
    case GameScreen::GameHud:
        return Screen<GameUI>();
    case GameScreen::Defeat:
        return Screen<DefeatUI>();
    case GameScreen::Victory:
        return Screen<VictoryUI>();
    default:
        return nullptr;
    }
}

} // namespace

GameScreens& GameScreens::Shared() {
    // A function-local static is built on first use, so the initializer below can call Shared()
    // whatever the order in which other static objects are set up.
    static GameScreens screens;
    return screens;
}

namespace {
// Installed as soon as the library is loaded, before the game service wires its buttons.
const bool INSTALLED = (IGameScreens::Use(&GameScreens::Shared()), true);
} // namespace

bool GameScreens::BindClick(GameButton button, std::function<void()> onClick) {
    if (button == GameButton::VictoryMultiply) {
        // The multiply button acts on the finger going down, not on a click.
        auto* victory = Screen<VictoryUI>();
        MultiplyCoinsButtonUI* multiply = victory != nullptr ? victory->MultiplieCoinsButton.Get() : nullptr;
        if (multiply == nullptr) {
            return false;
        }
        // onClick is moved only after the null check, on the path that returns true.
        multiply->OnClick.Add(std::move(onClick));
        return true;
    }
    Platform::UI::Button* control = ButtonOf(button);
    if (control == nullptr) {
        return false;
    }
    control->OnClick.AddListener(std::move(onClick));
    return true;
}

// Answers from a fixed list and looks no screen up. True therefore does not promise that BindClick
// will succeed, as the screen may not exist at that moment; for the seven listed buttons BindClick
// returns false as well.
bool GameScreens::HasScreenOf(GameButton button) const {
    switch (button) {
    case GameButton::DebugGreenScreen:
    case GameButton::ShopClose:
    case GameButton::OfferClose:
    case GameButton::ShopGetMoney:
    case GameButton::OfferGetMoney:
    case GameButton::UnlockGetItAds:
    case GameButton::UnlockCancel:
        return false;
    default:
        return true;
    }
}

bool GameScreens::SetShown(GameScreen screen, bool shown) {
    BaseUI* target = ScreenOf(screen);
    if (target == nullptr) {
        return false;
    }
    target->SetActive(shown);
    return true;
}

// The result says only whether the victory screen was found. The reward objects and the multiply
// button are optional, and a missing one does not turn the result to false.
bool GameScreens::ShowVictory(int episodeCoins) {
    auto* victory = Screen<VictoryUI>();
    if (victory == nullptr) {
        return false;
    }
    victory->SetActive(true);
    SetShownIfAny(victory->ActiveRewardObject.Get(), true);
    SetShownIfAny(victory->InActiveRewardObject.Get(), false);
    if (MultiplyCoinsButtonUI* multiply = victory->MultiplieCoinsButton.Get()) {
        multiply->Enable();
    }
    victory->ShowEpisodeCoins(episodeCoins);
    return true;
}

bool GameScreens::ShowCoins(int coins) {
    auto* counter = Screen<CoinsUI>();
    if (counter == nullptr) {
        return false;
    }
    counter->SetActive(true);
    counter->SetCoins(coins);
    return true;
}

// The whole count goes into MoneyScale: a pickup of 25 flies as one icon worth 25 coins, and max
// keeps the scale at 1 when count is zero or negative. The -1 values select the counter's own
// radii and speed, and the 0 gives the first leg no share of the flight.
bool GameScreens::FlyCoins(int count, glm::vec3 worldPosition) {
    auto* counter = Screen<CoinsUI>();
    if (counter == nullptr) {
        return false;
    }
    // One icon carries the whole pickup.
    counter->SpawnCoins(worldPosition, count,
                        SpawnCoinsData(1.0f, std::max(count, 1), -1.0f, -1.0f, 0.0f, -1.0f, false));
    return true;
}

// An empty result means there is no bar to read, which keeps that case apart from any multiplier
// value. The stop flag goes straight to the bar.
std::optional<int> GameScreens::VictoryMultiplier(bool stop) {
    auto* victory = Screen<VictoryUI>();
    MultiplierBoxUI* bar = victory != nullptr ? victory->MultiplierBox.Get() : nullptr;
    if (bar == nullptr) {
        return std::nullopt;
    }
    return bar->GetCurrentMultiplier(stop);
}

bool GameScreens::SetupMultipliedCoins(int coins, int addRewarded) {
    auto* victory = Screen<VictoryUI>();
    if (victory == nullptr) {
        return false;
    }
    victory->SetupMultiplieCoinsButton(coins, addRewarded);
    return true;
}

bool GameScreens::SetMultiplyEnabled(bool enabled) {
    auto* victory = Screen<VictoryUI>();
    MultiplyCoinsButtonUI* multiply = victory != nullptr ? victory->MultiplieCoinsButton.Get() : nullptr;
    if (multiply == nullptr) {
        return false;
    }
    if (enabled) {
        multiply->Enable();
    } else {
        multiply->Disable();
    }
    return true;
}

// The no-thanks button stops responding but is not hidden. The reward objects are put in the same
// state as in ShowVictory, so the active one shows whatever changed in between.
bool GameScreens::LockVictoryReward() {
    auto* victory = Screen<VictoryUI>();
    if (victory == nullptr) {
        return false;
    }
    if (Platform::UI::Button* noThanks = victory->NoThanksButton.Get()) {
        noThanks->Interactable = false;
    }
    SetShownIfAny(victory->ActiveRewardObject.Get(), true);
    SetShownIfAny(victory->InActiveRewardObject.Get(), false);
    return true;
}

bool GameScreens::SpawnVictoryCoins(int coins, int rewarded) {
    auto* victory = Screen<VictoryUI>();
    if (victory == nullptr) {
        return false;
    }
    victory->SpawnCoins(coins, rewarded);
    return true;
}

// Always false, so the caller sees that no coins fly and must not wait for them to land.
bool GameScreens::FlyCoinsFromShopButton(int /*count*/) {
    // The shop and its get-money button come with the shop screens.
    return false;
}

// True means the request reached the UI controller, which decides which screens it affects.
bool GameScreens::HideAll() {
    IUIController* ui = Services::UI();
    if (ui == nullptr) {
        return false;
    }
    ui->HideAll();
    return true;
}
