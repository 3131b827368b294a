#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// One console line that grows taller until its text fits at the wanted size.
class DebugUILabel : public Platform::Component {
public:
    static constexpr float GROWTH = 10.0f;     ///< UI units a frame.
    static constexpr int PATIENCE_FRAMES = 10; ///< Frames without a change before it gives up.

    int _targetFontSize = 30;

    void Awake() override;
    void Update() override;

private:
    Platform::Ref<Platform::UI::Text> _text;
    Platform::Ref<Platform::UI::RectTransform> _rect;
    int _lastSize = -1;
    int _unchangedFrames = 0;
};
