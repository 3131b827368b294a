/*
 * Reads single pixels and block averages from a four-channel image, and writes it as a PNG.
 */
#include "platform/render/Image.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Platform {

glm::vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return glm::vec4(0.0f);
    }
    // Widened before multiplying so large images do not overflow int. With Width 4, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    return glm::vec4(Pixels[i], Pixels[i + 1], Pixels[i + 2], Pixels[i + 3]) / 255.0f;
}

glm::vec4 Image::Average(int x, int y, int width, int height) const {
    glm::vec4 sum(0.0f);
    int count = 0;
    // Clipping here keeps the zero colour At gives outside the image from darkening the mean.
    for (int j = std::max(0, y); j < std::min(Height, y + height); ++j) {
        for (int i = std::max(0, x); i < std::min(Width, x + width); ++i) {
            sum += At(i, j);
            ++count;
        }
    }
    return count == 0 ? sum : sum / static_cast<float>(count);
}

Status Image::WritePng(const std::filesystem::path& path) const {
    if (Width <= 0 || Height <= 0) {
        return Status::Fail("cannot write an empty image to " + path.string());
    }
    // Our rows run bottom up; PNG rows run top down.
    stbi_flip_vertically_on_write(1);
    // Rows are tightly packed, Width * 4 bytes each. The flip setting is global to stb and stays
    // on afterwards.
    if (stbi_write_png(path.string().c_str(), Width, Height, 4, Pixels.data(), Width * 4) == 0) {
        return Status::Fail("cannot write " + path.string());
    }
    return {};
}

} // namespace Platform
