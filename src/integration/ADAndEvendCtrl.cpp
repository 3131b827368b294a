/*
 * Fits an object to the running channel each time it is enabled: it is hidden on a channel that
 * does not match its type, and otherwise may get that channel's support contact as its text.
 */
#include "integration/ADAndEvendCtrl.h"

#include "integration/ChannelShellSettings.h"
#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Text.h"

void ADAndEvendCtrl::OnEnable() {
    // With none, no channel is checked, so the object stays visible and its text untouched.
    if (type == channelType::none) {
        return;
    }
    if (!SDKUseUI::ischannelType(type)) {
        GetGameObject().SetActive(false);
        return;
    }
    if (!isText) {
        return;
    }
    auto* text = GetComponentInChildren<Platform::UI::Text>(true);
    const ChannelShellSettings& settings = ChannelShellSettings::Current();
    if (text == nullptr) {
        return;
    }
    // The text depends on the running channel, not on type; when neither vivo nor oppo matches,
    // the existing text stays.
    if (SDKUseUI::ischannelType(channelType::vivo)) {
        text->SetText(settings.SupportEmail);
    } else if (SDKUseUI::ischannelType(channelType::oppo)) {
        text->SetText(settings.SupportChat);
    }
}

void ADAndEvendCtrl::onMoreBtn() {
    SdkController::openMoreGame();
}

// The initialiser runs the registration during static initialisation; the stored 0 only gives it a
// variable to initialise.
static const int CHANNEL_TYPE_NAMES = [] {
    Platform::RegisterEnumNames<channelType>({{"none", channelType::none},
                                              {"ov", channelType::ov},
                                              {"oppo", channelType::oppo},
                                              {"vivo", channelType::vivo}});
    return 0;
}();

REFLECT_COMPONENT(ADAndEvendCtrl) {
    // "type" names the component in data files, so the channel kind is read as "ChannelType".
    type.Field("ChannelType", &ADAndEvendCtrl::type)
        .Field("isText", &ADAndEvendCtrl::isText)
        .Operation("onMoreBtn", &ADAndEvendCtrl::onMoreBtn);
}
