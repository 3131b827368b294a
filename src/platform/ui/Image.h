#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace Platform::UI {

/// Whether an image shows whole or only a filled part (progress bars, timers).
enum class ImageType { Simple, Filled };
/// Direction a filled image grows in.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite or a plain colour over the element's rectangle.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> SourceImage; ///< Null: plain colour.
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    int FillOrigin = 0; ///< Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top, clockwise.
    float FillAmount = 1.0f;     ///< Shown fraction 0..1 of a filled image.
    bool PreserveAspect = false; ///< Fits the sprite inside the rectangle without stretching it.

    /// Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    [[nodiscard]] bool HitsLocalPoint(glm::vec2 local) const override;

protected:
    void Populate(UIMesh& mesh) override;
    bool ContentChanged() override;

private:
    [[nodiscard]] TextureHandle Texture() const;
    [[nodiscard]] Rect DrawArea() const;
    void PopulateRadial(UIMesh& mesh, const Rect& area);

    const Sprite* _builtSprite = nullptr;
    ImageType _builtType = ImageType::Simple;
    FillMethod _builtMethod = FillMethod::Horizontal;
    int _builtOrigin = 0;
    float _builtFill = 1.0f;
    bool _builtAspect = false;
};

} // namespace Platform::UI
