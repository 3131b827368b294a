#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {

/// A picture for UI images: RGBA8 pixels kept on the CPU, row 0 at the bottom.
class Sprite {
public:
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
        : _name(std::move(name)), _width(width), _height(height), _pixels(std::move(pixels)) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    /// A picture file under the data folder ("textures/ui/coin.png"), loaded once and shared.
    static Result<std::shared_ptr<Sprite>> Load(const std::string& name);

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

} // namespace Platform::UI

namespace Platform {

/// Sprites in data: the picture's file name, or null for none.
template <>
struct FieldCodec<std::shared_ptr<UI::Sprite>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<UI::Sprite>& out, LoadContext& context);
};

} // namespace Platform
