/*
 * Switches the unlock screen between two exclusive texts: the title for the closed box, and the
 * caption naming what came out. SetupSurprizeBox and Setup each hide the other's text, so they can
 * be called in either order and repeatedly. The tap hint is separate, and neither of them changes
 * it.
 */
#include "ui/screens/UnlockBoxUI.h"

#include "frame/ExtensionMethods.h"
#include "localisation/LocalisationId.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

REFLECT_COMPONENT(UnlockBoxUI) {
    type.Field("CollectButton", &UnlockBoxUI::CollectButton)
        .Field("_titleTextMesh", &UnlockBoxUI::_titleTextMesh)
        .Field("_unlockTextMesh", &UnlockBoxUI::_unlockTextMesh)
        .Field("_tapToOpen", &UnlockBoxUI::_tapToOpen)
        .Field("_fingerImage", &UnlockBoxUI::_fingerImage);
}

void UnlockBoxUI::SetupSurprizeBox() {
    ScreenHelpers::SetShown(_titleTextMesh.Get(), true);
    ScreenHelpers::SetShown(_unlockTextMesh.Get(), false);
}

void UnlockBoxUI::Setup(UnlockBoxItem /*itemType*/, const std::string& title) {
    // The title is hidden before the caption is checked, so it goes away even when there is no
    // caption to replace it.
    ScreenHelpers::SetShown(_titleTextMesh.Get(), false);
    Platform::UI::Text* caption = _unlockTextMesh.Get();
    if (caption == nullptr) {
        return;
    }
    ScreenHelpers::SetShown(caption, true);
    // The template wins when there is one; otherwise the text's current value serves as the format
    // passed to the lookup.
    const std::string& authored = caption->Template().empty() ? caption->Value : caption->Template();
    const std::string format = Norvo::Localisation::LocalisationId::TextFor(*caption, authored);
    // The caption's {0} is the localisation's own slot; the name is its {1}.
    caption->SetText(ExtensionMethods::Format(format, std::string(), title));
}

void UnlockBoxUI::SetTapToOpenActive(bool active) {
    ScreenHelpers::SetShown(_fingerImage.Get(), active);
    ScreenHelpers::SetShown(_tapToOpen.Get(), active);
}

bool UnlockBoxUI::TapToOpenActive() const {
    // Only the hint text is consulted, not the finger. It reads the object's own switch, so the
    // answer can be true while a parent is hidden.
    const Platform::GameObject* hint = _tapToOpen.Get();
    return hint != nullptr && hint->ActiveSelf();
}
