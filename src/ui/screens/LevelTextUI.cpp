/*
 * Writes the current level number into a text whenever GameInitEvent arrives.
 */
#include "ui/screens/LevelTextUI.h"

#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

void LevelTextUI::Awake() {
    GameEventsListener::Awake();
    if (!_levelTextMesh) {
        _levelTextMesh = GetComponent<Platform::UI::Text>();
    }
}

void LevelTextUI::GameInitEvent() {
    if (Platform::UI::Text* text = _levelTextMesh.Get()) {
        // The prefix becomes part of the pattern, so the default gives "LEVEL {0}". Without a text
        // the event is ignored.
        ScreenHelpers::ShowNumber(text, _prefix + " {0}", ScreenHelpers::CurrentLevel());
    }
}

REFLECT_COMPONENT(LevelTextUI) {
    type.Base<GameEventsListener>()
        .Field("_levelTextMesh", &LevelTextUI::_levelTextMesh)
        .Field("_prefix", &LevelTextUI::_prefix);
}
