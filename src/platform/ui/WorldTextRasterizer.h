#pragma once

#include <memory>

namespace Platform {
class Texture;
class WorldText;
} // namespace Platform

namespace Platform::UI {

/// Draws a world text (coin counts on wheel slots) into a picture with the UI's fonts: white
/// glyphs (tag colours kept) on transparent pixels, one line per text line, centred. Null when the
/// text is empty or its font cannot be found. The toolkit installs it as WorldText's rasterizer.
std::shared_ptr<Texture> RasterizeWorldText(const WorldText& text);

} // namespace Platform::UI
