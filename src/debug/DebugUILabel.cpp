/*
 * Makes a console line taller each frame while its text is drawn smaller than the wanted size.
 */
#include "debug/DebugUILabel.h"

#include "platform/engine/TypeRegistry.h"

void DebugUILabel::Awake() {
    _text = GetComponent<Platform::UI::Text>();
    _rect = GetComponent<Platform::UI::RectTransform>();
}

void DebugUILabel::Update() {
    Platform::UI::Text* text = _text.Get();
    Platform::UI::RectTransform* rect = _rect.Get();
    if (text == nullptr || rect == nullptr || _unchangedFrames > PATIENCE_FRAMES) {
        return;
    }
    const int size = text->ResolvedFontSize();
    if (size >= _targetFontSize) {
        return;
    }
    // Counts frames in which growing did not help. If the size never changes, the line grows 12
    // times, 120 units in all, and then stops.
    _unchangedFrames = size == _lastSize ? _unchangedFrames + 1 : 0;
    _lastSize = size;
    rect->SizeDelta.y += GROWTH;
}

REFLECT_COMPONENT(DebugUILabel) {
    type.Field("_targetFontSize", &DebugUILabel::_targetFontSize);
}
