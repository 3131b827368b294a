/*
 * Registers the defeat screen's two buttons as reflected fields.
 */
#include "ui/screens/DefeatUI.h"

#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(DefeatUI) {
    type.Field("RestartButton", &DefeatUI::RestartButton).Field("NextButton", &DefeatUI::NextButton);
}
