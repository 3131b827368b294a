#pragma once

#include "platform/engine/Result.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

/// The 32 named object layers; physics and cameras filter by them.
class Layers {
public:
    static constexpr int COUNT = 32;

    /// Layer number of a name, or -1.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    /// Bit mask of the named layers (unknown names add nothing).
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer (the data file config/Layers.json does this at start-up).
    static void SetName(int layer, std::string name);
    /// Reads {"layers": {"8": "PlayerBody", ...}} from a data file.
    static Status Load(class Resources& resources, const std::string& file);

private:
    static std::array<std::string, COUNT>& Names();
};

} // namespace Platform
