#pragma once

#include "platform/input/Touch.h"

#include <span>

namespace Platform::UI {

/// A source of this frame's touches for the UI (the input system in the game, a list in tests).
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    [[nodiscard]] virtual std::span<const Touch> Touches() = 0;
};

} // namespace Platform::UI
