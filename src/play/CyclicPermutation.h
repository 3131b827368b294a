#pragma once

#include "platform/engine/Component.h"

#include <vector>

/// Alternative sceneries of one level: exactly one is shown, chosen by how often the level order
/// has been played through (when the remote configuration asks for it).
class CyclicPermutation final : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::GameObject>> _cyclicObjects; ///< The sceneries, first pass first.

    /// Shows the scenery of the current pass through the level order.
    void Init();
    /// Shows scenery cycle - 1 (clamped) and hides the others.
    void Show(int cycle);
};
