/*
 * Keeps one shared table of 32 layer names and translates between names, numbers and bit masks.
 * Lookups and renames use the same array, which starts with a few built-in names that Load can
 * overwrite from a JSON file.
 */
#include "platform/engine/Layers.h"

#include "platform/engine/Resources.h"

namespace Platform {

std::array<std::string, Layers::COUNT>& Layers::Names() {
    // Built on first use, so lookups work before Load has run. Slots without a name stay empty.
    static std::array<std::string, COUNT> names = [] {
        std::array<std::string, COUNT> defaults;
        defaults[0] = "Default";
        defaults[1] = "TransparentFX";
        defaults[2] = "Ignore Raycast";
        defaults[4] = "Water";
        defaults[5] = "UI";
        return defaults;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, 3 in the default table.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < COUNT ? Names()[static_cast<size_t>(layer)] : none;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        if (int layer = NameToLayer(name); layer >= 0) {
            // With the default names, "Default" and "UI" give 1 | 32 = 33.
            mask |= 1u << layer;
        }
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < COUNT) {
        Names()[static_cast<size_t>(layer)] = std::move(name);
    }
}

Status Layers::Load(Resources& resources, const std::string& file) {
    auto document = resources.LoadJson(file);
    if (!document) {
        return Status::Fail(document.Error());
    }
    const auto& layers = (*document.Value())["layers"];
    if (!layers.is_object()) {
        return Status::Fail(file + ": \"layers\" must be an object of layer number to name");
    }
    for (const auto& [key, value] : layers.items()) {
        // Stays -1 when stoi throws on a key that is not a number or is too large, so the range
        // check below rejects it.
        int layer = -1;
        try {
            layer = std::stoi(key);
        } catch (const std::exception&) {
        }
        if (layer < 0 || layer >= COUNT || !value.is_string()) {
            return Status::Fail(file + ": layers: \"" + key +
                                "\" must be a layer number 0..31 naming a string");
        }
        SetName(layer, value.get<std::string>());
    }
    return {};
}

} // namespace Platform
