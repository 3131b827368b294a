#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/UIMesh.h"

#include <cstdint>
#include <vector>

namespace Platform::UI {

class UITree;

/// A run of triangles drawn with one texture and one clip rectangle.
struct DrawCommand {
    TextureHandle Texture;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    bool Clipped = false;
    Rect Clip;                    ///< Screen pixels.
    const Canvas* Root = nullptr; ///< Its canvas: render mode, plane distance, sort order.
};

/// Everything the UI draws in a frame: vertices in screen pixels (origin bottom left), in order.
struct DrawList {
    std::vector<UIVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<DrawCommand> Commands;

    void Clear();
    /// Builds the list from the tree: consecutive graphics that share a texture and clip share a command.
    void Build(const UITree& tree);
};

} // namespace Platform::UI
