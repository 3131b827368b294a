#pragma once

#include "integration/adReadyvis.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screens/shop/ShopListData.h"

/// One item card of a shop list: its picture, its price in coins or adverts, and its marks.
class ShopContentListItemUI final : public Platform::Component {
public:
    ShopContentListData Data;
    Platform::Ref<Platform::UI::Graphic> ButtonImage; ///< Coloured by selection.
    Platform::Ref<Platform::UI::Image> IconImage;
    Platform::Ref<Platform::UI::Button> BuyButton; ///< The offer card's own buy button.
    Platform::Ref<Platform::GameObject> BuyButtonActive;
    Platform::Ref<Platform::GameObject> BuyButtonInActive;
    Platform::Ref<Platform::UI::Text> CurrencyTextMesh;
    Platform::Ref<Platform::UI::Text> AdsTextMesh;
    Platform::Ref<Platform::GameObject> CurrencyBlock;
    Platform::Ref<Platform::GameObject> AdsBlock;
    Platform::Ref<Platform::GameObject> LockBlock;
    Platform::Ref<Platform::GameObject> AlertBlock;
    Platform::Ref<Platform::GameObject> VipGlow;
    Platform::Ref<Platform::GameObject> VIPImage;
    Platform::Ref<Platform::GameObject> OwnedBlock;    ///< The owned mark.
    Platform::Ref<Platform::GameObject> EquippedBlock; ///< The worn mark.
    Platform::Ref<adReadyvis> AdReady; ///< On the advert price: shown while a skin advert can be watched.
    bool Active = false;               ///< The card can be selected.

    /// Shows the card's icon when it is available (a missing picture leaves it blank).
    void ShowIcon(bool shown);
    /// Writes the coin price and the advert progress ("1/3").
    void ShowPrices();
    /// Shows the owned and worn marks of the card's data.
    void ShowOwnership();
    /// Makes the advert price's indicator follow the skin advert's readiness (a locked advert item), or
    /// leaves it to its block.
    void ShowAdvertReady(bool lockedAdvertItem);
};
