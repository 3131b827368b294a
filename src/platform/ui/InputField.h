#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>

namespace Platform::UI {

class Text;

/// Which characters an input field accepts.
enum class InputContentType { Standard, IntegerNumber, DecimalNumber };

/// A text entry box. A click focuses it; typed text (from the keyboard or a test) goes to the
/// focused field, filtered by its content type.
class InputField : public Selectable, public IPointerClickHandler {
public:
    InputContentType ContentType = InputContentType::IntegerNumber;
    int CharacterLimit = 0;      ///< 0: no limit.
    Ref<Text> TextComponent;     ///< Shows the value.
    Ref<GameObject> Placeholder; ///< Shown while the value is empty.
    std::string Value;           ///< Data field "Text".
    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;

    /// Adds typed characters that fit the content type and the limit.
    void Type(std::string_view typed);
    void Backspace();
    /// Ends editing: raises OnEndEdit and drops the focus.
    void Submit();
    void SetText(std::string value);
    [[nodiscard]] bool IsFocused() const { return Focused() == this; }
    /// The field typed text goes to, if any.
    static InputField* Focused();

private:
    [[nodiscard]] bool Accepts(char c, size_t position) const;
    void Show();
};

} // namespace Platform::UI
