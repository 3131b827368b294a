/*
 * Builds the quads for sprites and world text lazily, when the renderer asks for a mesh or
 * texture. A sprite compares the size and flips it needs with those its quad was built for. World
 * text is turned into a picture by the installed rasterizer, and its quad is sized from that
 * picture. Both fall back to one shared sprite material.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"

namespace Platform {

namespace {
// One instance serves all sprites and texts, so an edit to it shows on each that uses it. Culling
// is off so the quad can be seen from behind.
std::shared_ptr<Material> SpriteMaterial() {
    static auto material = [] {
        auto m = std::make_shared<Material>("Sprite");
        m->Name = "Sprite";
        m->Cull = CullMode::Off;
        return m;
    }();
    return material;
}

std::shared_ptr<Mesh> FlippedQuad(glm::vec2 size, bool flipX, bool flipY) {
    auto quad = Primitives::Quad({size});
    for (glm::vec2& uv : quad->Uvs) {
        // Mirrors the texture coordinates and leaves the vertices alone, so u = 0 becomes 1 and
        // the winding stays the same.
        uv = {flipX ? 1.0f - uv.x : uv.x, flipY ? 1.0f - uv.y : uv.y};
    }
    quad->Changed();
    return quad;
}
} // namespace

std::shared_ptr<Mesh> SpriteRenderer::RenderMesh() const {
    if (!Sprite) {
        return nullptr;
    }
    // A 128 by 64 picture at 100 pixels per unit gives a quad of 1.28 by 0.64. The flips travel as
    // 0 or 1, so one comparison covers everything the quad depends on.
    const glm::vec4 wanted(static_cast<float>(Sprite->Width()) / PixelsPerUnit,
                           static_cast<float>(Sprite->Height()) / PixelsPerUnit, FlipX ? 1.0f : 0.0f,
                           FlipY ? 1.0f : 0.0f);
    if (!_quad || wanted != _built) {
        _quad = FlippedQuad({wanted.x, wanted.y}, FlipX, FlipY);
        _built = wanted;
    }
    return _quad;
}

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const {
    return SpriteMaterial();
}

// Called from both RenderMesh and MainTexture, so picture and quad agree whichever is asked for
// first. Without a rasterizer nothing is recorded, and the text is drawn once one is installed.
void WorldText::Refresh() const {
    if (!Rasterizer || (_hasPicture && _rasterized == Text)) {
        return;
    }
    _picture = Text.empty() ? nullptr : Rasterizer(*this);
    _rasterized = Text;
    // Set even when the picture is null, so empty text or a failed rasterization is not repeated
    // until Text changes.
    _hasPicture = true;
    _quad.reset();
    if (_picture) {
        // With FontSize 48 and CharacterSize 0.25, a picture of 240 by 48 pixels becomes 1.25 by
        // 0.25 units. The max avoids dividing by zero.
        const float scale = CharacterSize / static_cast<float>(std::max(1, FontSize));
        _quad = FlippedQuad(
            {static_cast<float>(_picture->Width()) * scale, static_cast<float>(_picture->Height()) * scale},
            false, false);
    }
}

std::shared_ptr<Mesh> WorldText::RenderMesh() const {
    Refresh();
    return _quad;
}

std::shared_ptr<Texture> WorldText::MainTexture() const {
    Refresh();
    return _picture;
}

std::shared_ptr<Material> WorldText::DefaultMaterial() const {
    return SpriteMaterial();
}

REFLECT_COMPONENT(SpriteRenderer) {
    type.Base<Renderer>()
        .Field("Sprite", &SpriteRenderer::Sprite)
        .Field("PixelsPerUnit", &SpriteRenderer::PixelsPerUnit)
        .Field("FlipX", &SpriteRenderer::FlipX)
        .Field("FlipY", &SpriteRenderer::FlipY);
}

REFLECT_COMPONENT(WorldText) {
    type.Base<Renderer>()
        .Field("Text", &WorldText::Text)
        .Field("Font", &WorldText::Font)
        .Field("FontSize", &WorldText::FontSize)
        .Field("CharacterSize", &WorldText::CharacterSize)
        .Operation("SetText", &WorldText::SetText);
}

} // namespace Platform
