#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/screens/LevelsRowController.h"

#include <array>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace MenuUI {

/// The menu's scrolling level panel: a row of slots for every few level scenes of the build. It
/// sets no button up, so every slot stays hidden as its row left it.
class LevelsPanelController : public Platform::Component {
public:
    static constexpr std::string_view LEVEL_PREFIX = "Level";

    std::array<glm::vec4, 4> iconColors{}; ///< Kept for the menu's looks; not read.

    void Awake() override;
    void Start() override;

    /// The level number in a scene name ("Level 012" → 12); none when the rest is not a number.
    [[nodiscard]] static std::optional<int> LevelNumberOf(std::string_view sceneName);
    /// The rows built, in order.
    [[nodiscard]] const std::vector<Platform::Ref<LevelsRowController>>& Rows() const { return _rows; }

private:
    void BuildRows();
    void FitContent();
    LevelsRowController* AddRow(Platform::Transform& content);

    Platform::Ref<Platform::UI::VerticalLayoutGroup> _verticalLayout;
    Platform::Ref<Platform::UI::RectTransform> _rectTransform;
    Platform::Ref<Platform::UI::ScrollRect> _scrollRect;
    std::vector<Platform::Ref<LevelsRowController>> _rows;
};

} // namespace MenuUI
