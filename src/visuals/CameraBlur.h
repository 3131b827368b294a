#pragma once

#include "platform/render/PostEffect.h"

#include <memory>

/// Kernel of the full-screen blur.
enum class BlurKernelSize { Small = 0, Medium = 1, Big = 2 };

/// Blurs the whole picture of its camera (behind a panel, say): a downsampled copy blurred along x then
/// y, Iterations times with a growing radius.
class CameraBlur final : public Platform::PostEffect {
public:
    BlurKernelSize KernelSize = BlurKernelSize::Small;
    float Interpolation = 1.0f; ///< Radius of the first iteration, in texels; each iteration adds as much.
    int Downsample = 1;         ///< The working picture is halved this many times.
    int Iterations = 1;
    bool GammaCorrection = true; ///< Blur in linear light, so bright edges do not darken.
    std::shared_ptr<Platform::Material>
        BlurMaterial; ///< The blur passes; without it the picture passes through.

    void OnRenderImage(Platform::RenderTexture& source, Platform::RenderTexture& destination) override;
};
