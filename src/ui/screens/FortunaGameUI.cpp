/*
 * Registers the wheel screen's buttons and blocks as reflected fields under their own names; no
 * behaviour is added here.
 */
#include "ui/screens/FortunaGameUI.h"

#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(FortunaGameUI) {
    type.Field("NoThanksButton", &FortunaGameUI::NoThanksButton)
        .Field("SpinButton", &FortunaGameUI::SpinButton)
        .Field("SpinAdsButton", &FortunaGameUI::SpinAdsButton)
        .Field("ContinueButton", &FortunaGameUI::ContinueButton)
        .Field("FirstSpinBlock", &FortunaGameUI::FirstSpinBlock)
        .Field("AdsSpinBlock", &FortunaGameUI::AdsSpinBlock);
}
