/*
 * Looks up the camera once, by tag, in Start, so a main camera that appears or changes later is
 * not picked up here.
 */
#include "ui/CameraSpaceUI.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"

REGISTER_COMPONENT(CameraSpaceUI);
REGISTER_COMPONENT(ExitPanel);

void CameraSpaceUI::Start() {
    auto* canvas = GetComponent<Platform::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    canvas->Mode = Platform::RenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = Platform::GameObject::FindWithTag("MainCamera");
    canvas->PlaneDistance = PLANE_DISTANCE;
}
