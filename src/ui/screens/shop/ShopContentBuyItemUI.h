#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/screens/shop/ShopListData.h"

/// The buy button of the selected item, with its coin price or its advert progress.
class ShopContentBuyItemUI final : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> ActiveButton;   ///< Shown when the item can be paid now.
    Platform::Ref<Platform::GameObject> InActiveButton; ///< Shown when it cannot.
    Platform::Ref<Platform::UI::Button> Button;
    Platform::Ref<Platform::GameObject> BuyButtonActive;
    Platform::Ref<Platform::UI::Text> CurrencyTextMesh;
    Platform::Ref<Platform::UI::Text> AdsTextMesh;
    Platform::Ref<Platform::GameObject> CurrencyBlock;
    Platform::Ref<Platform::GameObject> AdsBlock;

    /// Shows the button for the selected card: hidden for an item not on sale or owned.
    void ShowFor(const ShopContentListData& data);
};

/// The button that gives coins for a rewarded advert.
class ShopGetMoneyUI final : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Button> Button;
    Platform::Ref<Platform::UI::Text> CurrencyTextMesh;
    std::string _currencyTextTemplate; ///< The text as authored, kept when created.

    void Awake() override;
    /// Writes the amount the advert gives, into the authored text's "{0}" when it has one.
    void SetCurrency(int amount);

private:
    void KeepTemplate();
    bool _templateKept = false;
};
