/*
 * Flattens the UI tree into one vertex array, one index array and a list of draw commands. For
 * each entry, Build tints and transforms the mesh's vertices to screen space, discards the element
 * if it lies wholly outside its clip, then appends its sections' indices. A section extends the
 * last command when texture, canvas and clip agree, and otherwise starts a new one. Entries are
 * handled in tree order, which the commands preserve.
 */
#include "platform/ui/DrawList.h"

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UITree.h"

#include <algorithm>
#include <limits>

namespace Platform::UI {

void DrawList::Clear() {
    Vertices.clear();
    Indices.clear();
    Commands.clear();
}

void DrawList::Build(const UITree& tree) {
    Clear();
    const auto [whitePage, whiteUv] = FontLibrary::Instance().Atlas().WhiteTexel();
    const TextureHandle shared{TextureHandle::Kind::GlyphPage, whitePage};
    for (const UIElementEntry& entry : tree.Entries()) {
        Graphic& graphic = *entry.Target;
        const glm::vec4 multiply = graphic.Tint * glm::vec4(1.0f, 1.0f, 1.0f, entry.Alpha);
        if (multiply.a <= 0.0f) {
            continue;
        }
        const UIMesh& mesh = graphic.GetMesh();
        if (mesh.Indices.empty()) {
            continue;
        }
        const glm::mat4& toScreen = graphic.GetTransform().LocalToWorldMatrix();
        // Mesh indices count from the mesh's own first vertex; this offset moves them to its place
        // in the shared array.
        const auto base = static_cast<std::uint32_t>(Vertices.size());
        // Plain colour samples the atlas's white texel, so it joins the text's batch.
        const bool plain =
            std::all_of(mesh.Sections.begin(), mesh.Sections.end(), [](const MeshSection& section) {
                return section.Texture.Type == TextureHandle::Kind::White;
            });
        // The bounds start inverted, so the first vertex sets both corners.
        glm::vec2 lo(std::numeric_limits<float>::max());
        glm::vec2 hi(std::numeric_limits<float>::lowest());
        for (const UIVertex& vertex : mesh.Vertices) {
            const glm::vec4 p = toScreen * glm::vec4(vertex.Position, 0.0f, 1.0f);
            Vertices.push_back({{p.x, p.y}, plain ? whiteUv : vertex.Uv, vertex.Color * multiply});
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
        // Wholly outside its mask nothing of it shows: the long lists of a scroll view draw only
        // what is in view.
        if (entry.Clipped && (hi.x < entry.Clip.Min.x || hi.y < entry.Clip.Min.y ||
                              lo.x > entry.Clip.Max().x || lo.y > entry.Clip.Max().y)) {
            // Only the vertices need taking back, as no index or command has been written for this
            // element yet. Bounds that just touch the clip edge are kept.
            Vertices.resize(base);
            continue;
        }
        for (const MeshSection& meshSection : mesh.Sections) {
            MeshSection section = meshSection;
            if (plain) {
                section.Texture = shared;
            }
            DrawCommand* last = Commands.empty() ? nullptr : &Commands.back();
            // Only the last command is considered, to keep the drawing order: textures A, B, A
            // give three commands, not two. The clip rectangles are compared only when clipping is
            // on.
            const bool joins = last != nullptr && last->Texture == section.Texture &&
                               last->Root == entry.Root && last->Clipped == entry.Clipped &&
                               (!entry.Clipped || last->Clip == entry.Clip);
            if (!joins) {
                // The command starts at the current end of the index array and with a count of 0,
                // so it must be added before the section's indices.
                Commands.push_back({section.Texture, static_cast<std::uint32_t>(Indices.size()), 0,
                                    entry.Clipped, entry.Clip, entry.Root});
                last = &Commands.back();
            }
            for (std::uint32_t i = 0; i < section.IndexCount; ++i) {
                // With a base of 4, mesh indices 0, 1, 2 become 4, 5, 6.
                Indices.push_back(base + mesh.Indices[section.FirstIndex + i]);
            }
            last->IndexCount += section.IndexCount;
        }
    }
}

} // namespace Platform::UI
