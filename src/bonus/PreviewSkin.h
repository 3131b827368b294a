#pragma once

#include <memory>
#include <string>

namespace Platform::UI {
class Sprite;
}

/// The catalogue looks the bonus rooms need: the character to stand in the room and prize icons.
class PreviewSkin {
public:
    /// Template of the equipped skin; the first catalogue item's when none is equipped.
    [[nodiscard]] static std::string EquippedTemplate();
    /// The item's shop icon, or null.
    [[nodiscard]] static std::shared_ptr<Platform::UI::Sprite> Icon(const std::string& itemId);
};
