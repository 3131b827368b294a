#pragma once

#include "platform/engine/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screens/shop/ShopListData.h"
#include "ui/screens/shop/ShopListUI.h"

#include <glm/vec4.hpp>
#include <map>

/// One category tab of the shop.
class ShopCategoryListItemUI final : public Platform::Component {
public:
    ShopCategoryListData Data;
    Platform::Ref<Platform::UI::Graphic> ButtonImage;
    Platform::Ref<Platform::UI::Graphic> ActiveImage; ///< Shown on the selected tab.
    Platform::Ref<Platform::UI::Image> IconImage;
    Platform::Ref<Platform::GameObject> LockBlock; ///< Shown on a tab that cannot be chosen.
};

/// The row of category tabs, one selected at a time; a locked tab cannot be selected.
class ShopCategoryListUI final : public ShopListUI<ShopCategoryListItemUI> {
public:
    glm::vec4 _activeColor{1.0f};
    glm::vec4 _inactiveColor{0.7f, 0.7f, 0.7f, 1.0f};
    Platform::Ref<Platform::UI::Text> _titleTextMesh; ///< The selected category's name.
    Multicast<> OnInit;                               ///< The tabs of the last Init are built.
    Multicast<> OnSelected;
    std::map<std::string, Platform::Ref<ShopCategoryListItemUI>> _tabs;
    std::string SelectedId;

    /// Builds the tabs after the end of this frame (a hidden row at once) with startType selected, then
    /// raises OnInit.
    void Init(std::vector<ShopCategoryListData> categories, std::string startType);
    void UpdateItem(const std::string& id, const ShopCategoryListData& data);
    void UpdateIcon(const std::string& id, const Platform::AssetPath& picture);
    void SelectItem(const std::string& id);
    void OnButtonClick(const std::string& id) override;
    void ForceClear();

private:
    void SetItemActive(ShopCategoryListItemUI& tab, bool active);
    Platform::Routine InitAfterFrame(std::vector<ShopCategoryListData> categories);
    void BuildTabs(const std::vector<ShopCategoryListData>& categories);
};
