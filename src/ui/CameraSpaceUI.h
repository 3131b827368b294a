#pragma once

#include "platform/engine/Component.h"

/// Makes the canvas on its object render just in front of the main camera (so 3D effects can
/// be drawn over the UI) from its first frame on.
class CameraSpaceUI : public Platform::Component {
public:
    static constexpr float PLANE_DISTANCE = 0.2f; ///< World units in front of the camera.
    void Start() override;
};

/// Marker of the exit panel; the channel shell gives it its behaviour.
class ExitPanel : public Platform::Component {};
