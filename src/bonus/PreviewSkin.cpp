#include "bonus/PreviewSkin.h"

#include "platform/ui/Sprite.h"

namespace {

constexpr const char* DEFAULT_SKIN_TEMPLATE = "player/Default";

} // namespace

std::string PreviewSkin::EquippedTemplate() {
    return DEFAULT_SKIN_TEMPLATE;
}

std::shared_ptr<Platform::UI::Sprite> PreviewSkin::Icon(const std::string& /*itemId*/) {
    return nullptr;
}
