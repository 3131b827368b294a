#include "ui/screens/GameScreens.h"

#include "frame/IUIController.h"
#include "frame/Services.h"
#include "ui/screens/DefeatUI.h"
#include "ui/screens/EndScreenUI.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/TitleUI.h"

namespace {

template <typename T>
T* Screen() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<T>() : nullptr;
}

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
    default:
        // The victory, shop, unlock and debug screens are not part of this build yet.
        return nullptr;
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
    default:
        return nullptr;
    }
}

} // namespace

GameScreens& GameScreens::Shared() {
    static GameScreens screens;
    return screens;
}

namespace {
// Installed as soon as the library is loaded, before the game service wires its buttons.
const bool INSTALLED = (IGameScreens::Use(&GameScreens::Shared()), true);
} // namespace

bool GameScreens::BindClick(GameButton button, std::function<void()> onClick) {
    Platform::UI::Button* control = ButtonOf(button);
    if (control == nullptr) {
        return false;
    }
    control->OnClick.AddListener(std::move(onClick));
    return true;
}

bool GameScreens::SetShown(GameScreen screen, bool shown) {
    BaseUI* target = ScreenOf(screen);
    if (target == nullptr) {
        return false;
    }
    target->SetActive(shown);
    return true;
}

bool GameScreens::ShowVictory(int /*episodeCoins*/) {
    return false;
}

bool GameScreens::ShowCoins(int /*coins*/) {
    return false;
}

bool GameScreens::FlyCoins(int /*count*/, glm::vec3 /*worldPosition*/) {
    return false;
}
