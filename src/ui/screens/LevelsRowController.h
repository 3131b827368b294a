#pragma once

#include "platform/engine/Component.h"
#include "ui/screens/LevelLaunchButton.h"

#include <glm/vec4.hpp>
#include <vector>

namespace MenuUI {

/// One row of level buttons on the menu's level panel; every slot starts hidden.
class LevelsRowController : public Platform::Component {
public:
    void Awake() override;

    /// Shows the slot and sets its button up; an index outside the row is ignored.
    void ShowButton(int index, int level, bool completed, bool previousLevelComplete, glm::vec4 col);
    /// Hides the slot; an index outside the row is ignored.
    void HideButton(int index);
    /// Slots in the row.
    [[nodiscard]] int ButtonsCount() const { return static_cast<int>(_levelButtons.size()); }
    [[nodiscard]] LevelLaunchButton* Button(int index) const;

private:
    [[nodiscard]] bool InRange(int index) const { return index >= 0 && index < ButtonsCount(); }

    std::vector<Platform::Ref<LevelLaunchButton>> _levelButtons;
};

} // namespace MenuUI
