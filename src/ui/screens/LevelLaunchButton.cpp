/*
 * Turns one level's progress into the look of its button and remembers whether a click may start
 * it. SetupButton stores the index and the open flag, and StartLevel reads them later. The flag
 * starts false, so a button that was never set up ignores clicks.
 */
#include "ui/screens/LevelLaunchButton.h"

#include "frame/Configs.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

#include <string>

namespace MenuUI {

void LevelLaunchButton::SetupButton(int level, bool completed, bool previousLevelComplete, glm::vec4 col) {
    // Levels are counted from 1 on the button but from 0 when loaded, so level 7 is stored as 6.
    _levelIndex = level - 1;
    const std::string number = std::to_string(level);
    // All three captions get the number, so whichever look is shown below already reads correctly.
    for (Platform::UI::Text* text :
         {LevelTextComplete.Get(), LevelTextCompleteWithoutStars.Get(), LevelTextIncomplete.Get()}) {
        if (text != nullptr) {
            text->SetText(number);
        }
    }
    const UISettings& settings = Configs::UI.Get();
    Platform::UI::Image* back = ButtonBack.Get();
    // The look with stars is always switched off here; a completed level uses the one without
    // them.
    ScreenHelpers::SetShown(Complete.Get(), false);
    ScreenHelpers::SetShown(CompleteWithoutStars.Get(), completed);
    ScreenHelpers::SetShown(Incomplete.Get(), !completed);
    // A completed level stays open even if the one before it is not done. With neither completed,
    // the button is locked and takes ButtonOffColor.
    _levelOpen = completed || previousLevelComplete;
    if (back != nullptr) {
        back->Color = completed    ? col
                      : _levelOpen ? settings.LevelButtonActiveColor
                                   : settings.ButtonOffColor;
    }
}

void LevelLaunchButton::StartLevel() {
    if (!_levelOpen) {
        return;
    }
    if (IGameService* game = Services::Game()) {
        game->LoadLevelByIndex(_levelIndex);
    }
}

} // namespace MenuUI

using MenuUI::LevelLaunchButton;

REFLECT_COMPONENT(LevelLaunchButton) {
    type.Field("LevelTextComplete", &LevelLaunchButton::LevelTextComplete)
        .Field("LevelTextCompleteWithoutStars", &LevelLaunchButton::LevelTextCompleteWithoutStars)
        .Field("LevelTextIncomplete", &LevelLaunchButton::LevelTextIncomplete)
        .Field("Complete", &LevelLaunchButton::Complete)
        .Field("CompleteWithoutStars", &LevelLaunchButton::CompleteWithoutStars)
        .Field("Incomplete", &LevelLaunchButton::Incomplete)
        .Field("FirstStar", &LevelLaunchButton::FirstStar)
        .Field("SecondStar", &LevelLaunchButton::SecondStar)
        .Field("ThirdStar", &LevelLaunchButton::ThirdStar)
        .Field("ButtonBack", &LevelLaunchButton::ButtonBack)
        .Operation("StartLevel", &LevelLaunchButton::StartLevel);
}
