#pragma once

#include "frame/Multicast.h"

#include <glm/vec2.hpp>

/// Touches on the play area, as pointer positions in screen pixels.
class IInputService {
public:
    virtual ~IInputService() = default;

    virtual Multicast<glm::vec2>& OnPressed() = 0;
    virtual Multicast<glm::vec2>& OnHold() = 0;
    virtual Multicast<glm::vec2>& OnReleased() = 0;
    [[nodiscard]] virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool IsPressed() const = 0;
    /// Pointer position in screen pixels, origin bottom left.
    [[nodiscard]] virtual glm::vec2 Point() const = 0;
};
