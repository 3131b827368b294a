/*
 * Sets whether an advert button's object is active. The button type becomes a place name, whose
 * readiness is asked of SdkController, and either of two SDKUseUI checks can show the button
 * regardless. Enabling the component and changing its type both end in Refresh.
 */
#include "integration/adReadyvis.h"

#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace {

// Initialising this constant runs the registration at program start; the value itself carries
// nothing.
const bool registeredButtonTypes = [] {
    Platform::RegisterEnumNames<btnType>({{"None", btnType::None},
                                          {"转盘", btnType::转盘},
                                          {"跳关", btnType::跳关},
                                          {"商店金币", btnType::商店金币},
                                          {"商店道具", btnType::商店道具},
                                          {"钥匙", btnType::钥匙}});
    return true;
}();

} // namespace

std::string adReadyvis::PlaceOf(btnType type) {
    switch (type) {
    case btnType::None:
        return {};
    case btnType::转盘:
        return "rotary_mfzs";
    case btnType::跳关:
        return "pass_mfzs";
    case btnType::商店金币:
        return "coin_mfzs";
    case btnType::商店道具:
        return "skin_mfzs";
    case btnType::钥匙:
        break;
    }
    return "dj_mfzs";
}

void adReadyvis::OnEnable() {
    GetGameObject().SetActive(true);
    Refresh();
}

void adReadyvis::changeBtnType(bool isvis) {
    btntype = isvis ? btnType::商店道具 : btnType::None;
    Refresh();
}

void adReadyvis::Refresh() {
    // None leaves the object's active state as it was, so changeBtnType(false) neither shows nor
    // hides the button.
    if (btntype == btnType::None) {
        return;
    }
    // For 跳关 this asks about "pass_mfzs"; one true answer of the three is enough.
    const bool visible =
        SdkController::adReady(PlaceOf(btntype)) || SDKUseUI::IsChannel() || SDKUseUI::IsCommon();
    GetGameObject().SetActive(visible);
}

REFLECT_COMPONENT(adReadyvis) {
    type.Field("btntype", &adReadyvis::btntype)
        .Field("isVip", &adReadyvis::isVip)
        .Operation("changeBtnType", &adReadyvis::changeBtnType)
        .Operation("Refresh", &adReadyvis::Refresh);
}
