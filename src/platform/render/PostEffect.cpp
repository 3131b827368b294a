/*
 * Draws full-screen effects by copying one texture into another through material passes. Both
 * effects go through Graphics::Blit, which forwards to the current RenderSystem and does nothing
 * when there is none. Each effect creates its material on first use and keeps it, but sets the
 * material's properties again whenever it draws with it, so changed fields show in the next
 * picture.
 */
#include "platform/render/PostEffect.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Models.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace Platform {

void Graphics::Blit(const Texture& source, RenderTexture& destination, const Material* material, int pass) {
    if (RenderSystem* system = RenderSystem::Current()) {
        system->Blit(source, destination, material, pass);
    }
}

void ColourGrading::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    // The destination still has to be written without a table, so the picture is copied as it is.
    if (!Lut) {
        Graphics::Blit(source, destination);
        return;
    }
    if (!_material) {
        _material = std::make_shared<Material>("ColourGrading");
    }
    _material->SetTexture("_LutTex", Lut);
    _material->SetFloat("_Contribution", Contribution);
    Graphics::Blit(source, destination, _material.get(), 0);
}

void BlurEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!_material) {
        _material = std::make_shared<Material>("Blur");
    }
    // 1920 x 1080 with Downsample 1 works at 960 x 540; the minimum of 1 keeps a tiny picture from
    // shrinking to zero.
    const int shift = std::clamp(Downsample, 0, 4);
    auto work = RenderTexture::GetTemporary(std::max(1, source.Width() >> shift),
                                            std::max(1, source.Height() >> shift));
    auto other = RenderTexture::GetTemporary(work->Width(), work->Height());
    Graphics::Blit(source, *work);
    // Kernel sizes 0, 1 and 2 select the pass pairs 1 and 2, 3 and 4, 5 and 6.
    const int base = std::clamp(KernelSize, 0, 2) * 2;
    // Each round ends back in work, so the copy below fits any count; with no rounds it shows the
    // downsampled picture.
    for (int i = 0; i < Iterations; ++i) {
        _material->SetFloat("_Radius", Interpolation * static_cast<float>(1 + i));
        Graphics::Blit(*work, *other, _material.get(), base + 1);
        Graphics::Blit(*other, *work, _material.get(), base + 2);
    }
    Graphics::Blit(*work, destination);
    RenderTexture::ReleaseTemporary(other);
    RenderTexture::ReleaseTemporary(work);
}

REFLECT_COMPONENT(PostEffect) {
    type.Field("Order", &PostEffect::Order);
}

REFLECT_COMPONENT(ColourGrading) {
    type.Base<PostEffect>()
        .Field("Lut", &ColourGrading::Lut)
        .Field("Contribution", &ColourGrading::Contribution);
}

REFLECT_COMPONENT(BlurEffect) {
    type.Base<PostEffect>()
        .Field("KernelSize", &BlurEffect::KernelSize)
        .Field("Interpolation", &BlurEffect::Interpolation)
        .Field("Downsample", &BlurEffect::Downsample)
        .Field("Iterations", &BlurEffect::Iterations);
}

} // namespace Platform
