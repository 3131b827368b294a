#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

#include <optional>
#include <string>

/// The cheat panel: adds coins and jumps to a level; closing it also switches adverts.
class DebugScript : public Platform::Component {
public:
    static constexpr float CLOSE_DELAY = 0.5f; ///< Seconds from OK to the panel closing.

    Platform::Ref<Platform::UI::Button> CloseBtn;
    Platform::Ref<Platform::UI::Button> OkBtn;
    Platform::Ref<Platform::UI::InputField> AddGoldInput;
    Platform::Ref<Platform::UI::InputField> JumpLevelInput;
    Platform::Ref<Platform::UI::Toggle> IsADTogle; ///< On: adverts off while testing.
    int m_addGold = 0;
    int m_jumpLevel = 0;

    void Start() override;

    /// Reads both fields, adds the coins and saves, and jumps when a level is given; a field that is
    /// not a whole number stops it there, changing nothing.
    void OnOkBtn();
    /// Switches adverts as the toggle says and hides the panel.
    void OnCloseBtn();

    /// A field's whole number; empty is 0, anything else but an integer is none.
    [[nodiscard]] static std::optional<int> ParseField(const std::string& text);
};
