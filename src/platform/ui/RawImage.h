#pragma once

#include "platform/ui/Graphic.h"

#include <memory>

namespace Platform::UI {

/// Shows a texture as it is, typically a render texture a camera draws into (item previews).
class RawImage : public Graphic {
public:
    std::shared_ptr<Platform::Texture> Texture; ///< Null: plain colour.
    Rect UvRect{{0, 0}, {1, 1}};                ///< Part of the texture shown.

protected:
    void Populate(UIMesh& mesh) override;
    bool ContentChanged() override;

private:
    const Platform::Texture* _builtTexture = nullptr;
    Rect _builtUv;
};

} // namespace Platform::UI
