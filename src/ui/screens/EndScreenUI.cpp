/*
 * Wires the levels button to a handler that asks the game service for the main menu, and logs a
 * warning when no service is there.
 */
#include "ui/screens/EndScreenUI.h"

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"

void EndScreenUI::Awake() {
    if (Platform::UI::Button* button = _levelsButton.Get()) {
        button->OnClick.AddListener([this] { OnLevelsButton(); });
    }
}

void EndScreenUI::OnLevelsButton() {
    IGameService* game = Services::Game();
    if (game == nullptr) {
        Debug::LogWarning("end screen: no game service to launch the main menu");
        return;
    }
    // Set before the launch, so the menu finds the flag already in place.
    game->SetStartFromLevelMenu(true);
    game->LaunchMainMenu();
}

REFLECT_COMPONENT(EndScreenUI) {
    type.Field("_levelsButton", &EndScreenUI::_levelsButton)
        .Operation("OnLevelsButton", &EndScreenUI::OnLevelsButton);
}
