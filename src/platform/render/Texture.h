#pragma once

#include "platform/engine/Result.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// A picture the GPU samples: pixels kept on the CPU (RGBA8, row 0 at the bottom) and uploaded when changed.
class Texture {
public:
    Texture(int width, int height);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] virtual bool IsRenderTexture() const { return false; }

    void SetPixel(int x, int y, glm::vec4 colour);
    [[nodiscard]] glm::vec4 GetPixel(int x, int y) const;
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    [[nodiscard]] std::vector<std::uint8_t>& MutablePixels() { return _pixels; }
    /// Marks the pixels changed so the renderer uploads them again.
    void Apply() { ++_version; }
    [[nodiscard]] std::uint64_t Version() const { return _version; }
    /// Unique for the life of the process; GPU copies are keyed by it.
    [[nodiscard]] std::uint64_t Id() const { return _id; }
    /// Ids of textures destroyed since the last call, so a renderer can free their GPU copies.
    static std::vector<std::uint64_t> TakeDestroyed();

    /// A texture from data ("textures/wood.png"), loaded once and shared.
    [[nodiscard]] static Result<std::shared_ptr<Texture>> Load(const std::string& name);
    /// Shared 1×1 textures and the neutral colour look-up table.
    static std::shared_ptr<Texture> White();
    static std::shared_ptr<Texture> Black();
    /// A size³ colour cube laid out as size slices side by side (width size², height size); maps colours to
    /// themselves.
    static std::shared_ptr<Texture> NeutralLut(int size = 16);

    std::string Name;
    FilterMode Filter = FilterMode::Bilinear;
    WrapMode Wrap = WrapMode::Clamp;

protected:
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _version = 1;
    std::uint64_t _id;
};

/// An image the GPU renders into: colour plus an optional depth buffer.
class RenderTexture final : public Texture {
public:
    /// depthBits: 0 (none), 16 or 24.
    RenderTexture(int width, int height, int depthBits = 16);
    [[nodiscard]] bool IsRenderTexture() const override { return true; }
    [[nodiscard]] int DepthBits() const { return _depthBits; }

    /// A texture of this size from a pool, for passes within a frame; hand it back with ReleaseTemporary.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    int _depthBits;
};

} // namespace Platform
