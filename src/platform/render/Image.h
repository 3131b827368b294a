#pragma once

#include "platform/engine/Result.h"

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <vector>

namespace Platform {

/// RGBA8 pixels read back from the GPU or made on the CPU; row 0 is the bottom row.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    /// Colour of a pixel, each channel 0..1.
    [[nodiscard]] glm::vec4 At(int x, int y) const;
    /// Mean colour of a rectangle of pixels (clipped to the image).
    [[nodiscard]] glm::vec4 Average(int x, int y, int width, int height) const;
    /// Writes a PNG (top row first, as viewers expect).
    [[nodiscard]] Status WritePng(const std::filesystem::path& path) const;
};

} // namespace Platform
