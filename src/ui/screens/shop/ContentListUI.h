#pragma once

#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/shop/ShopContentListItemUI.h"
#include "ui/screens/shop/ShopListUI.h"

#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// A list of item cards filled from the shop's records, with one card selected at a time.
class ContentListUI : public ShopListUI<ShopContentListItemUI> {
public:
    using Change = std::function<ShopContentListData(const ShopContentListData&)>;
    using ChangeById = std::function<ShopContentListData(const std::string&, const ShopContentListData&)>;

    glm::vec4 _activeColor{1.0f};                     ///< The selected card.
    glm::vec4 _inactiveColor{0.8f, 0.8f, 0.8f, 1.0f}; ///< A card not owned.
    glm::vec4 _boughtColor{0.85f, 1.0f, 0.85f, 1.0f}; ///< An owned card.
    Multicast<> OnInit;                               ///< The cards of the last Init are built.
    Multicast<std::string, ShopContentListData> OnSelected;
    std::map<std::string, Platform::Ref<ShopContentListItemUI>> Items;
    std::string SelectedId; ///< Empty after Init until a card is selected.

    /// Fills the cards after the end of this frame (or of the frame the list is shown in), then raises
    /// OnInit.
    void Init(std::vector<ShopContentListData> list);
    /// Whether a fill has been asked for and its cards are not built yet.
    [[nodiscard]] bool Filling() const { return _fill.has_value(); }
    /// Hides and forgets every card, and a fill not built yet.
    void ForceClear();
    /// Shows the record on its card.
    virtual void UpdateItem(const std::string& id, const ShopContentListData& data) = 0;
    void UpdateItem(const std::string& id, const Change& change);
    void UpdateItems(const ChangeById& change);
    /// Selects the card and colours every card by selection and ownership; raises OnSelected.
    void SelectItem(const std::string& id);
    /// Colours the card: selected, else owned, else neither.
    void SetItemActive(ShopContentListItemUI& card, bool active, bool bought) const;

    /// Shows or hides a part of a card; a card without that part is left as it is.
    static void SetShown(Platform::GameObject* part, bool shown) {
        if (part != nullptr) {
            part->SetActive(shown);
        }
    }
    static void SetShown(Platform::Component* part, bool shown) {
        if (part != nullptr) {
            part->GetGameObject().SetActive(shown);
        }
    }

protected:
    /// The card showing the item, or null.
    [[nodiscard]] ShopContentListItemUI* CardOf(const std::string& id) const;
    /// After OnInit: nothing here; the offer asks the shop to refresh its affordability.
    virtual void AfterInit() {}
    /// Colours a card just filled or changed by the selection as it stands, so a reused card never
    /// keeps the colour of the item it showed before.
    void ShowSelection(ShopContentListItemUI& card) const {
        SetItemActive(card, !SelectedId.empty() && card.Data.Id == SelectedId, card.Data.Unlocked);
    }

    /// A fill asked for while hidden (or cut short by hiding) is built once the list is shown.
    void OnEnable() override;

private:
    Platform::Routine InitAfterFrame();
    /// The records of the fill asked for last and not built yet; a later fill replaces them.
    std::optional<std::vector<ShopContentListData>> _fill;
};

/// Registers the authored fields every card list has, for a list type L.
template <typename L>
void ReflectContentListFields(Platform::TypeBuilder<L>& type) {
    using Card = Platform::Ref<ShopContentListItemUI>;
    type.template Field<Card>("_masterItem", &L::_masterItem)
        .template Field<Platform::TemplateRef>("_itemTemplate", &L::_itemTemplate)
        .template Field<glm::vec4>("_activeColor", &L::_activeColor)
        .template Field<glm::vec4>("_inactiveColor", &L::_inactiveColor)
        .template Field<glm::vec4>("_boughtColor", &L::_boughtColor);
}
