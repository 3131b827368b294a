#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform::UI {
class Text;
}

/// A label shown when a scene opens that differs from the one opened last, until the first touch.
class StartLabel final : public Platform::Component {
public:
    static constexpr const char* SCENE_NAME_KEY = "sceneName";

    Platform::Ref<Platform::UI::Text> text;

    void Start() override;
    void Update() override;
};
