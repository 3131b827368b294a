/*
 * Edits a string under a content filter and a length limit, and mirrors it to a label and a
 * placeholder. One focus reference is shared by all fields: a click sets it, submitting or
 * disabling the focused field clears it. Typed and assigned text both go through Type, and each
 * edit that changes the value refreshes the display before listeners are told.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace Platform::UI {
namespace {

Ref<InputField>& FocusedField() {
    static Ref<InputField> focused;
    return focused;
}

const bool registeredTypes = [] {
    RegisterEnumNames<InputContentType>({{"Standard", InputContentType::Standard},
                                         {"IntegerNumber", InputContentType::IntegerNumber},
                                         {"DecimalNumber", InputContentType::DecimalNumber}});
    return true;
}();

} // namespace

REFLECT_COMPONENT(InputField) {
    type.Base<Selectable>()
        .Field("ContentType", &InputField::ContentType)
        .Field("CharacterLimit", &InputField::CharacterLimit)
        .Field("TextComponent", &InputField::TextComponent)
        .Field("Placeholder", &InputField::Placeholder)
        .Field("Text", &InputField::Value)
        .Field("OnValueChanged", &InputField::OnValueChanged)
        .Field("OnEndEdit", &InputField::OnEndEdit);
}

InputField* InputField::Focused() {
    return FocusedField().Get();
}

void InputField::Start() {
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Checked first so that disabling one field does not take the focus from another.
    if (IsFocused()) {
        FocusedField() = nullptr;
    }
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        FocusedField() = this;
    }
}

bool InputField::Accepts(char c, size_t position) const {
    switch (ContentType) {
    case InputContentType::Standard:
        // The unsigned cast lets bytes of multi-byte UTF-8 characters through; as a signed char
        // they would be negative and fail the test.
        return static_cast<unsigned char>(c) >= 0x20;
    case InputContentType::IntegerNumber:
        // Type passes the current length as the position, so a minus fits only into an empty
        // value: "-5" is accepted, while in "5-" the minus is dropped.
        return (c >= '0' && c <= '9') || (c == '-' && position == 0 && Value.find('-') == std::string::npos);
    case InputContentType::DecimalNumber:
        return (c >= '0' && c <= '9') ||
               (c == '-' && position == 0 && Value.find('-') == std::string::npos) ||
               (c == '.' && Value.find('.') == std::string::npos);
    }
    return false;
}

void InputField::Type(std::string_view typed) {
    const std::string before = Value;
    for (char c : typed) {
        if (c == '\n' || c == '\r') {
            Submit();
            break;
        }
        if (CharacterLimit > 0 && static_cast<int>(Value.size()) >= CharacterLimit) {
            break;
        }
        if (Accepts(c, Value.size())) {
            Value.push_back(c);
        }
    }
    // Listeners hear once per call, however many characters were added, and not at all when every
    // one was refused.
    if (Value != before) {
        Show();
        OnValueChanged.Invoke(Value);
    }
}

void InputField::Backspace() {
    if (Value.empty()) {
        return;
    }
    // Drop a whole UTF-8 sequence, not a byte of it.
    size_t cut = Value.size() - 1;
    // Continuation bytes have the form 10xxxxxx, so the loop stops at the lead byte. For "é",
    // stored as C3 A9, cut moves from 1 to 0 and both bytes go.
    while (cut > 0 && (static_cast<unsigned char>(Value[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    Value.erase(cut);
    Show();
    OnValueChanged.Invoke(Value);
}

void InputField::Submit() {
    if (IsFocused()) {
        FocusedField() = nullptr;
    }
    OnEndEdit.Invoke(Value);
}

void InputField::SetText(std::string value) {
    // Set text goes through the same filter as typed text, so a field never holds what it rejects.
    Value.clear();
    Type(value);
}

void InputField::Show() {
    if (Text* text = TextComponent.Get()) {
        text->SetText(Value);
    }
    if (GameObject* placeholder = Placeholder.Get()) {
        placeholder->SetActive(Value.empty());
    }
}

} // namespace Platform::UI
