/*
 * Reads a single pointer and converts its pixels into screen widths or a world point. The source
 * is chosen anew on each call: the replacement if set, then the first touch, then the mouse.
 */
#include "player/PlayerPointer.h"

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

PlayerPointer::State PlayerPointer::Current() {
    if (Source) {
        return Source();
    }
    using Platform::Input;
    if (Input::TouchCount() > 0) {
        const Platform::Touch touch = Input::GetTouch(0);
        // A touch can still be listed in the frame it ends, so its phase decides, not its
        // presence.
        const bool down =
            touch.Phase != Platform::TouchPhase::Ended && touch.Phase != Platform::TouchPhase::Canceled;
        return {touch.Position, down, touch.Phase == Platform::TouchPhase::Began};
    }
    return {Input::MousePosition(), Input::GetMouseButton(0), Input::GetMouseButtonDown(0)};
}

float PlayerPointer::ScreenWidth() {
    return static_cast<float>(std::max(1, Platform::Screen::Width()));
}

glm::vec3 PlayerPointer::InScreenWidths() {
    const glm::vec2 pixels = Current().Position;
    const float width = ScreenWidth();
    return {pixels.x / width, pixels.y / width, 0.0f};
}

std::optional<glm::vec3> PlayerPointer::ToWorld(glm::vec2 pixels) {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    // A level camera is tilted a little, so a fixed view depth would miss the plane the body moves
    // in; follow the pixel's ray onto z = 0 instead.
    const Platform::Ray ray = camera->ScreenPointToRay(pixels);
    if (std::abs(ray.Direction.z) > 1e-6f) {
        // Solves origin.z + along * direction.z = 0: origin -10 with direction 0.5 gives 20. A
        // negative result puts the plane behind the ray.
        const float along = -ray.Origin.z / ray.Direction.z;
        if (along >= 0.0f) {
            return ray.Origin + ray.Direction * along;
        }
    }
    // Reached when the ray runs parallel to the plane or away from it.
    const float depth = -camera->GetTransform().Position().z;
    return camera->ScreenToWorldPoint({pixels.x, pixels.y, depth});
}
