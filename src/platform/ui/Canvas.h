#pragma once

#include "platform/engine/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform::UI {
class RectTransform;
}

// The root surface sits in Platform itself: the game's service interfaces name it Platform::Canvas.
namespace Platform {

/// How a root canvas is shown: over everything, or at a plane in front of a camera.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

/// Root surface of a UI tree. It covers the screen; its units are pixels divided by the scale
/// factor (set by a CanvasScaler on the same object, 1 without one).
class Canvas : public Component {
public:
    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    int SortOrder = 0;            ///< Higher orders draw above and take touches first.
    float PlaneDistance = 100.0f; ///< Camera mode: distance in front of the camera, world units.
    Ref<GameObject> WorldCamera;  ///< Camera mode: the camera object (null: the main camera).

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Screen pixels per UI unit.
    [[nodiscard]] float ScaleFactor() const { return _scaleFactor; }
    /// Sizes the root to a screen of width × height pixels and applies the scale factor.
    void UpdateRoot(glm::vec2 screenPixels);
    [[nodiscard]] UI::RectTransform& Rect() const { return *_rect; }

    /// Enabled root canvases, lowest sort order first (ties keep the order they were enabled in).
    static std::vector<Canvas*> Roots();

private:
    UI::RectTransform* _rect = nullptr;
    float _scaleFactor = 1.0f;
    std::uint64_t _enableOrder = 0;
};

} // namespace Platform

namespace Platform::UI {
using Platform::Canvas;
using Platform::RenderMode;
} // namespace Platform::UI
