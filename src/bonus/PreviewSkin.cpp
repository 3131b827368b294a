/*
 * Picks the room's character template and the prize icons from the shop catalogue, falling back
 * step by step when something is not set.
 */
#include "bonus/PreviewSkin.h"

#include "economy/ContentData.h"
#include "economy/ContentSingleton.h"
#include "economy/ShopUtils.h"
#include "frame/Debug.h"
#include "platform/ui/Sprite.h"

namespace {

/// Stands in when the catalogue has no item at all.
constexpr const char* DEFAULT_SKIN_TEMPLATE = "player/Default";

} // namespace

std::string PreviewSkin::EquippedTemplate() {
    if (std::string equipped = ShopUtils::EquippedSkinTemplate(); !equipped.empty()) {
        return equipped;
    }
    const auto& items = ContentSingleton::DataList();
    // Only the first item is tried: if it has no template, the default is used even when later
    // items have one.
    if (!items.empty() && !items.front().Template.Empty()) {
        return items.front().Template.Name;
    }
    return DEFAULT_SKIN_TEMPLATE;
}

std::shared_ptr<Platform::UI::Sprite> PreviewSkin::Icon(const std::string& itemId) {
    const ContentData* item = ContentSingleton::GetContentDataById(itemId);
    if (item == nullptr || !item->HasIcon || item->Icon.Empty()) {
        return nullptr;
    }
    auto sprite = Platform::UI::Sprite::Load(item->Icon.Path);
    // An item without an icon is skipped silently above, but an icon that is named and fails to
    // load is logged.
    if (!sprite) {
        Debug::LogWarning("the icon of \"" + item->Name + "\" does not load: " + sprite.Error());
        return nullptr;
    }
    return sprite.Value();
}
