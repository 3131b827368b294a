/*
 * Holds the splash screen's progress and visibility for callers that reach it through Instance,
 * which is set in Awake and cleared in OnDestroy.
 */
#include "frame/SplashUI.h"

#include "frame/ChannelHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

void SplashUI::Awake() {
    Instance = this;
}

void SplashUI::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SplashUI::SetProgress(float progress) {
    // Out-of-range input is held at the ends: 1.3 is stored as 1.
    _progress = std::clamp(progress, 0.0f, 1.0f);
    ChannelHooks::CallEvent("app_loading_show");
}

void SplashUI::SetObjectsActive(bool active) {
    _objectsActive = active;
    // Empty references in the list are skipped.
    for (const auto& object : Objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

REFLECT_COMPONENT(SplashUI) {
    type.Field("Objects", &SplashUI::Objects)
        .Operation("SetProgress", &SplashUI::SetProgress)
        .Operation("SetObjectsActive", &SplashUI::SetObjectsActive);
}
