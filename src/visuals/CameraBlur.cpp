/*
 * Blurs a camera picture by passing it back and forth between the source and a smaller temporary
 * texture. The source serves as scratch space, so its picture is overwritten once an iteration has
 * run. The temporary is taken and released within one call.
 */
#include "visuals/CameraBlur.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Models.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

#include <algorithm>

using namespace Platform;

void CameraBlur::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!BlurMaterial) {
        Graphics::Blit(source, destination);
        return;
    }
    // The keyword is set through Shader, not on this material, so it is written both ways;
    // otherwise an earlier setting would stay in force.
    if (GammaCorrection) {
        Shader::EnableKeyword("GAMMA_CORRECTION");
    } else {
        Shader::DisableKeyword("GAMMA_CORRECTION");
    }
    static const int RADIUS = Shader::PropertyToID("_Radius");
    // More than a few halvings leaves nothing to blur and a shift past the width is undefined.
    const int shift = std::clamp(Downsample, 0, 8);
    // Downsample 1 turns 1920 x 1080 into 960 x 540; max keeps a tiny picture from reaching size
    // 0.
    auto work = RenderTexture::GetTemporary(std::max(1, source.Width() >> shift),
                                            std::max(1, source.Height() >> shift));
    Graphics::Blit(source, *work);
    // Each kernel has two passes, numbered from 1: Small uses 1 and 2, Medium 3 and 4, Big 5 and
    // 6.
    const int base = static_cast<int>(KernelSize) * 2;
    for (int i = 0; i < Iterations; ++i) {
        BlurMaterial->SetFloat(RADIUS, Interpolation * static_cast<float>(1 + i));
        Graphics::Blit(source, *work, BlurMaterial.get(), base + 1);
        Graphics::Blit(*work, source, BlurMaterial.get(), base + 2);
    }
    // After the loop work holds the last pass along x, so the pass along y completes it into
    // destination.
    Graphics::Blit(*work, destination, BlurMaterial.get(), base + 2);
    RenderTexture::ReleaseTemporary(work);
}

REFLECT_COMPONENT(CameraBlur) {
    Platform::RegisterEnumNames<BlurKernelSize>(
        {{"Small", BlurKernelSize::Small}, {"Medium", BlurKernelSize::Medium}, {"Big", BlurKernelSize::Big}});
    type.Base<Platform::PostEffect>()
        .Field("KernelSize", &CameraBlur::KernelSize)
        .Field("Interpolation", &CameraBlur::Interpolation)
        .Field("Downsample", &CameraBlur::Downsample)
        .Field("Iterations", &CameraBlur::Iterations)
        .Field("GammaCorrection", &CameraBlur::GammaCorrection)
        .Field("BlurMaterial", &CameraBlur::BlurMaterial);
}
