/*
 * Works out lens values from the screen's shape. Start replaces the view's lens with the result of
 * LensFor, while FitFieldOfView is a separate calculation on an authored angle that Start does not
 * use.
 */
#include "visuals/GameCameraController.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/input/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

using namespace Platform;

CameraLens GameCameraController::LensFor(int width, int height) {
    // A screen with no size yet gets the narrowest lens rather than a division by zero.
    const float ratio =
        width > 0 && height > 0 ? static_cast<float>(height) / static_cast<float>(width) : MIN_RATIO;
    const float r = std::clamp(ratio, MIN_RATIO, MAX_RATIO);
    // For 1080 by 2052 pixels the ratio is 1.9 and t is 0.5, which gives 48.5 degrees and an
    // orthographic size of 27.
    const float t = (r - MIN_RATIO) / (MAX_RATIO - MIN_RATIO);
    return {.FieldOfView = MIN_FIELD_OF_VIEW + t * (MAX_FIELD_OF_VIEW - MIN_FIELD_OF_VIEW),
            .OrthographicSize = MIN_ORTHOGRAPHIC_SIZE + t * (MAX_ORTHOGRAPHIC_SIZE - MIN_ORTHOGRAPHIC_SIZE)};
}

float GameCameraController::FitFieldOfView(float authoredDegrees, int width, int height) {
    if (width <= 0 || height <= 0) {
        return authoredDegrees;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float widen = std::max(1.0f, REFERENCE_ASPECT / aspect);
    // Visible width grows with the tangent of the half angle, so that is what gets scaled, not the
    // angle. At 1080 by 2400 the aspect is 0.45 and widen is 1.25, which turns 60 degrees into
    // about 71.6.
    const float halfTan = std::tan(glm::radians(authoredDegrees) * 0.5f) * widen;
    return glm::degrees(2.0f * std::atan(halfTan));
}

void GameCameraController::Start() {
    VirtualCamera* view = _gameCamera ? _gameCamera.Get() : GetComponent<VirtualCamera>();
    if (view != nullptr) {
        view->Lens = LensFor(Screen::Width(), Screen::Height());
    }
}

REFLECT_COMPONENT(GameCameraController) {
    type.Field("_gameCamera", &GameCameraController::_gameCamera);
}
