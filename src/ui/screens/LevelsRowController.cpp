/*
 * Gathers the row's child buttons in Awake, then shows, hides and hands them out by slot index.
 * The other methods work on that list, so before Awake the row has no slots and requests are
 * ignored.
 */
#include "ui/screens/LevelsRowController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace MenuUI {

void LevelsRowController::Awake() {
    const Platform::Transform& row = GetTransform();
    for (int i = 0; i < row.ChildCount(); ++i) {
        auto* button = row.GetChild(i)->GetGameObject().GetComponent<LevelLaunchButton>();
        // A child without a LevelLaunchButton still takes an empty place, which keeps slot numbers
        // equal to child positions and counts in ButtonsCount.
        _levelButtons.emplace_back(button);
        if (button != nullptr) {
            button->GetGameObject().SetActive(false);
        }
    }
}

void LevelsRowController::ShowButton(int index, int level, bool completed, bool previousLevelComplete,
                                     glm::vec4 col) {
    LevelLaunchButton* button =
        InRange(index) ? _levelButtons[static_cast<std::size_t>(index)].Get() : nullptr;
    if (button == nullptr) {
        return;
    }
    button->GetGameObject().SetActive(true);
    button->SetupButton(level, completed, previousLevelComplete, col);
}

void LevelsRowController::HideButton(int index) {
    // Button gives null for an index outside the row and for an empty place, so one check covers
    // both.
    if (LevelLaunchButton* button = Button(index)) {
        button->GetGameObject().SetActive(false);
    }
}

LevelLaunchButton* LevelsRowController::Button(int index) const {
    return InRange(index) ? _levelButtons[static_cast<std::size_t>(index)].Get() : nullptr;
}

} // namespace MenuUI

using MenuUI::LevelsRowController;

REFLECT_COMPONENT(LevelsRowController) {
    type.Operation("HideButton", &LevelsRowController::HideButton);
}
