#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec4.hpp>

namespace MenuUI {

/// One level on the menu's level panel: completed, open or locked, and a click that plays it.
class LevelLaunchButton : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Text> LevelTextComplete;
    Platform::Ref<Platform::UI::Text> LevelTextCompleteWithoutStars;
    Platform::Ref<Platform::UI::Text> LevelTextIncomplete;
    Platform::Ref<Platform::GameObject> Complete;             ///< Look of a level completed with stars.
    Platform::Ref<Platform::GameObject> CompleteWithoutStars; ///< Look of a completed level.
    Platform::Ref<Platform::GameObject> Incomplete;           ///< Look of an open or locked level.
    Platform::Ref<Platform::UI::Image> FirstStar;
    Platform::Ref<Platform::UI::Image> SecondStar;
    Platform::Ref<Platform::UI::Image> ThirdStar;
    Platform::Ref<Platform::UI::Image> ButtonBack;

    /// Shows the level (1-based) as completed in col, open, or locked when the one before it is not done.
    void SetupButton(int level, bool completed, bool previousLevelComplete, glm::vec4 col);
    /// Plays the level if it is open; a locked level ignores the click.
    void StartLevel();

    [[nodiscard]] int LevelIndex() const { return _levelIndex; }
    [[nodiscard]] bool LevelOpen() const { return _levelOpen; }

private:
    int _levelIndex = 0;
    bool _levelOpen = false;
};

} // namespace MenuUI
