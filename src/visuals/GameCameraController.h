#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/VirtualCamera.h"

/// Fits a view's lens to the screen's shape on its first frame: taller screens see more.
class GameCameraController final : public Platform::Component {
public:
    static constexpr float MIN_RATIO = 1.7f; ///< Height over width at which the lens is narrowest.
    static constexpr float MAX_RATIO = 2.1f; ///< Height over width at which the lens is widest.
    static constexpr float MIN_ORTHOGRAPHIC_SIZE = 24.0f; ///< World units, at MIN_RATIO.
    static constexpr float MAX_ORTHOGRAPHIC_SIZE = 30.0f; ///< World units, at MAX_RATIO.
    static constexpr float MIN_FIELD_OF_VIEW = 42.0f;     ///< Degrees, at MIN_RATIO.
    static constexpr float MAX_FIELD_OF_VIEW = 55.0f;     ///< Degrees, at MAX_RATIO.

    Platform::Ref<Platform::VirtualCamera>
        _gameCamera; ///< The view it adjusts; null: the one on this object.

    void Start() override;

    /// Width over height of the screen the level views are authored for (portrait 9:16).
    static constexpr float REFERENCE_ASPECT = 9.0f / 16.0f;

    /// The lens for a screen of these pixels, the ratio clamped to MIN_RATIO..MAX_RATIO.
    [[nodiscard]] static Platform::CameraLens LensFor(int width, int height);
    /// A vertical field of view (degrees) authored for the reference screen, widened on a narrower
    /// screen so that it still shows the same width; wider screens keep it and see more at the sides.
    [[nodiscard]] static float FitFieldOfView(float authoredDegrees, int width, int height);
};
