/*
 * Collects UI geometry as shared vertex and index lists, with sections that each cover a run of
 * indices drawn with one texture. Quads become two triangles and pass through the same section
 * logic as single triangles.
 */
#include "platform/ui/UIMesh.h"

namespace Platform::UI {

void UIMesh::Clear() {
    Vertices.clear();
    Indices.clear();
    Sections.clear();
}

void UIMesh::AddTriangle(TextureHandle texture, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Only the last section is compared, so draw order is kept: textures A, B, A give three
    // sections, not two.
    if (Sections.empty() || !(Sections.back().Texture == texture)) {
        Sections.push_back({texture, static_cast<std::uint32_t>(Indices.size()), 0});
    }
    Indices.insert(Indices.end(), {a, b, c});
    Sections.back().IndexCount += 3;
}

void UIMesh::AddQuad(TextureHandle texture, const Rect& area, const Rect& uv, glm::vec4 colour) {
    const auto first = static_cast<std::uint32_t>(Vertices.size());
    const glm::vec2 lo = area.Min;
    const glm::vec2 hi = area.Max();
    const glm::vec2 uvLo = uv.Min;
    const glm::vec2 uvHi = uv.Max();
    Vertices.push_back({{lo.x, lo.y}, {uvLo.x, uvLo.y}, colour});
    Vertices.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, colour});
    Vertices.push_back({{hi.x, hi.y}, {uvHi.x, uvHi.y}, colour});
    Vertices.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, colour});
    // With 8 vertices already stored, the quad becomes triangles 8, 9, 10 and 8, 10, 11.
    AddTriangle(texture, first, first + 1, first + 2);
    AddTriangle(texture, first, first + 2, first + 3);
}

} // namespace Platform::UI
