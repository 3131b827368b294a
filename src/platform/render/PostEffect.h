#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

#include <memory>

namespace Platform {

class RenderTexture;
class Texture;

/// A full-screen pass on the camera of its object: gets the rendered picture, writes the next one.
class PostEffect : public Component {
public:
    int Order = 0; ///< Effects of one camera run in increasing order.
    /// Writes destination from source (with Graphics::Blit and materials).
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

/// Recolours the picture through a colour look-up table (a size² × size strip, see Texture::NeutralLut).
class ColourGrading final : public PostEffect {
public:
    std::shared_ptr<Texture> Lut; ///< Null: the picture passes unchanged.
    float Contribution = 1.0f;    ///< 0 keeps the original colours, 1 uses the table's fully.

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

private:
    std::shared_ptr<Material> _material;
};

/// Blurs the picture: a downsampled copy blurred horizontally and vertically, Iterations times.
class BlurEffect final : public PostEffect {
public:
    int KernelSize = 0;         ///< 0 small, 1 medium, 2 big.
    float Interpolation = 1.0f; ///< Radius of the first iteration in texels; grows by this each iteration.
    int Downsample = 1;         ///< The working picture is halved this many times.
    int Iterations = 1;

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

private:
    std::shared_ptr<Material> _material;
};

/// Drawing outside the scene: copies between textures through a material pass.
class Graphics {
public:
    /// Draws source over all of destination with a material pass (a plain copy without material).
    static void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr,
                     int pass = 0);
};

} // namespace Platform
