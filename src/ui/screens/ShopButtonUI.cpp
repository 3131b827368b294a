/*
 * Shows one of two blocks by whether the stored list of new content is empty, writes the count,
 * and shows a pointer until the stored tutorial flag is set. The view is rebuilt from storage on
 * enable or when Refresh is called, so a change to the record while the button is visible needs
 * that call.
 */
#include "ui/screens/ShopButtonUI.h"

#include "persistence/Storage.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/ScreenHelpers.h"

#include <string>

REFLECT_COMPONENT(ShopButtonUI) {
    type.Field("Button", &ShopButtonUI::Button)
        .Field("_defaultBlock", &ShopButtonUI::_defaultBlock)
        .Field("_notificationBlock", &ShopButtonUI::_notificationBlock)
        .Field("_tutorialBlock", &ShopButtonUI::_tutorialBlock)
        .Field("_notificationCountText", &ShopButtonUI::_notificationCountText);
}

void ShopButtonUI::Awake() {
    if (Button) {
        // This hides the pointer on screen only; the stored flag is not touched here, so a later
        // Refresh shows the pointer again unless the flag has been set by then.
        Button->OnClick.AddListener([this] { ScreenHelpers::SetShown(_tutorialBlock.Get(), false); });
    }
}

void ShopButtonUI::OnEnable() {
    Refresh();
}

void ShopButtonUI::Refresh() {
    const StorageData& stored = Norvo::Storage::Storage::Data();
    const size_t count = stored.ContentNotificationsList.size();
    ScreenHelpers::SetShown(_defaultBlock.Get(), count == 0);
    ScreenHelpers::SetShown(_notificationBlock.Get(), count > 0);
    if (_notificationCountText) {
        _notificationCountText->SetText(std::to_string(count));
    }
    ScreenHelpers::SetShown(_tutorialBlock.Get(), !stored.ShopButtonTutorialCompleted);
}
