/*
 * Stores pictures as four bytes per pixel in memory, loads them from PNG or JPEG, and supplies the
 * built-in white, black and neutral lookup textures. Each texture has an id that is not reused;
 * its destructor queues the id, and TakeDestroyed hands the queue over so matching outside
 * resources can be freed. Render textures keep no pixels in memory and can be recycled through a
 * small pool.
 */
#include "platform/render/Texture.h"

#include "platform/engine/Resources.h"

#include <algorithm>
#include <map>
#include <utility>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace Platform {

namespace {
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    // Ids start at 1, so 0 does not belong to any texture.
    return ++next;
}
// Leaked on purpose: shared textures die during static destruction and still report here.
std::vector<std::uint64_t>& Destroyed() {
    static auto* destroyed = new std::vector<std::uint64_t>();
    return *destroyed;
}
} // namespace

// Sizes below 1 become 1, and the fill of 255 makes a new texture opaque white. The buffer is
// sized from the clamped members, so they must be declared before _pixels.
Texture::Texture(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255), _id(NextId()) {}

Texture::~Texture() {
    Destroyed().push_back(_id);
}

std::vector<std::uint64_t> Texture::TakeDestroyed() {
    // Empties the queue as it returns it, so each id is reported once and the caller must deal
    // with all it receives.
    return std::exchange(Destroyed(), {});
}

void Texture::SetPixel(int x, int y, glm::vec4 colour) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c) {
        // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 128, not 127.
        _pixels[i + static_cast<size_t>(c)] =
            static_cast<std::uint8_t>(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

// Coordinates outside the picture read the nearest edge pixel, whereas SetPixel ignores them.
glm::vec4 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return glm::vec4(_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]) / 255.0f;
}

Result<std::shared_ptr<Texture>> Texture::Load(const std::string& name) {
    // Weak references let a texture die with its last user; a later Load then reads the file
    // again. A failed load leaves an empty entry, so the next call retries.
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto cached = cache[name].lock()) {
        return cached;
    }
    auto path = Resources::Current().Locate(name);
    if (!path) {
        return Result<std::shared_ptr<Texture>>::Fail("texture \"" + name + "\" not found");
    }
    int w = 0, h = 0, channels = 0;
    // Image files start at the top row; flipping puts the bottom row at y = 0. The final 4 in
    // stbi_load forces four channels, which the copy below relies on.
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data = stbi_load(path->string().c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        return Result<std::shared_ptr<Texture>>::Fail("texture \"" + name + "\": " + stbi_failure_reason());
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4,
              texture->MutablePixels().begin());
    stbi_image_free(data);
    texture->Name = name;
    cache[name] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::White() {
    static auto white = [] {
        // Relies on the constructor's white fill, so no pixel needs setting.
        auto t = std::make_shared<Texture>(1, 1);
        t->Name = "white";
        return t;
    }();
    return white;
}

std::shared_ptr<Texture> Texture::Black() {
    static auto black = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->SetPixel(0, 0, {0, 0, 0, 1});
        t->Name = "black";
        return t;
    }();
    return black;
}

// Lays the blue slices side by side, with red along x inside a slice and green along y. For size
// 16 the picture is 256 by 16, and pixel (35, 5) is blue 2, red 3, green 5, holding (3/15, 5/15,
// 2/15). Each size is built once and shared.
std::shared_ptr<Texture> Texture::NeutralLut(int size) {
    static std::map<int, std::shared_ptr<Texture>> luts;
    auto& lut = luts[size];
    if (!lut) {
        lut = std::make_shared<Texture>(size * size, size);
        const float max = static_cast<float>(size - 1);
        for (int b = 0; b < size; ++b) {
            for (int g = 0; g < size; ++g) {
                for (int r = 0; r < size; ++r) {
                    lut->SetPixel(b * size + r, g, {r / max, g / max, b / max, 1.0f});
                }
            }
        }
        lut->Name = "neutral_lut";
    }
    return lut;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), _depthBits(depthBits) {
    // The base constructor has already allocated pixels, about 8 MB at 1920 by 1080. Clearing
    // alone would keep that memory, so shrink_to_fit asks for it back.
    _pixels.clear();
    _pixels.shrink_to_fit();
}

namespace {
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
    static std::vector<std::shared_ptr<RenderTexture>> pool;
    return pool;
}
} // namespace

// Reuses a pooled texture only if size and depth bits match exactly, and removes it so two callers
// don't share it. The pool does not clear it, so expect old contents.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
    auto& pool = Pool();
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        if ((*it)->Width() == width && (*it)->Height() == height && (*it)->DepthBits() == depthBits) {
            auto texture = *it;
            pool.erase(it);
            return texture;
        }
    }
    return std::make_shared<RenderTexture>(width, height, depthBits);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    // Once 16 are waiting, further ones are not kept and die with their last owner.
    if (texture && Pool().size() < 16) {
        Pool().push_back(texture);
    }
}

} // namespace Platform
