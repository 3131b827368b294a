#include "ui/screens/LevelTextUI.h"

#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

#include <fmt/format.h>

void LevelTextUI::Awake() {
    GameEventsListener::Awake();
    if (!_levelTextMesh) {
        _levelTextMesh = GetComponent<Platform::UI::Text>();
    }
}

void LevelTextUI::GameInitEvent() {
    if (Platform::UI::Text* text = _levelTextMesh.Get()) {
        text->SetText(fmt::format("{0} {1}", _prefix, ScreenHelpers::CurrentLevel()));
    }
}

REFLECT_COMPONENT(LevelTextUI) {
    type.Base<GameEventsListener>()
        .Field("_levelTextMesh", &LevelTextUI::_levelTextMesh)
        .Field("_prefix", &LevelTextUI::_prefix);
}
