/*
 * Draws one quad over the element's rectangle and remembers the texture and UV rectangle last
 * seen, to report when either changes.
 */
#include "platform/ui/RawImage.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

REFLECT_COMPONENT(RawImage) {
    type.Base<Graphic>();
}

bool RawImage::ContentChanged() {
    // Compares addresses, so new pixels in the same texture do not count as a change.
    const bool changed = _builtTexture != Texture.get() || !(_builtUv == UvRect);
    _builtTexture = Texture.get();
    _builtUv = UvRect;
    return changed;
}

void RawImage::Populate(UIMesh& mesh) {
    const TextureHandle texture =
        Texture != nullptr ? TextureHandle{TextureHandle::Kind::Raw, Texture.get()} : TextureHandle{};
    mesh.AddQuad(texture, GetRectTransform().GetRect(), UvRect, Color);
}

} // namespace Platform::UI
