#pragma once

#include "platform/ui/Rect.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Texture;
}

namespace Platform::UI {

/// Which picture a piece of UI mesh samples. White draws plain colour.
struct TextureHandle {
    enum class Kind : std::uint8_t { White, GlyphPage, Sprite, Raw };
    Kind Type = Kind::White;
    const void* Source = nullptr; ///< The glyph page, sprite or render texture.
    bool operator==(const TextureHandle&) const = default;
};

/// One vertex of UI geometry: position (local UI units, or screen pixels once batched), uv, colour.
struct UIVertex {
    glm::vec2 Position{0.0f};
    glm::vec2 Uv{0.0f};
    glm::vec4 Color{1.0f};
};

/// A run of triangles that sample one texture.
struct MeshSection {
    TextureHandle Texture;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

/// Geometry of one graphic: triangles grouped by texture.
struct UIMesh {
    std::vector<UIVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<MeshSection> Sections;

    void Clear();
    /// Adds a triangle of the given vertex indices (relative to the mesh) to the texture's section.
    void AddTriangle(TextureHandle texture, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Adds an axis-aligned quad with its uv rectangle.
    void AddQuad(TextureHandle texture, const Rect& area, const Rect& uv, glm::vec4 colour);
};

} // namespace Platform::UI
