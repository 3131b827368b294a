#pragma once

#include "frame/LocationType.h"

#include <memory>

namespace Platform {
class Texture;
}

/// The flat backdrop of a location when the configuration gives it no picture: a wall with its
/// wallpaper stripes, a skirting board and the floor, painted once from "backgrounds/<scheme>.json".
class LocationBackdrop {
public:
    static constexpr int WIDTH = 128; ///< Pixels; the sprite is stretched over the view behind the table.
    static constexpr int HEIGHT = 256;

    /// The location's picture (made once), or null when the location has no backdrop file.
    [[nodiscard]] static std::shared_ptr<Platform::Texture> Picture(LocationType location);
};
