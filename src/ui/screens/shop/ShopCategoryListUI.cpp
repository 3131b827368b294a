/*
 * Builds the shop's row of category tabs and keeps one of them highlighted. Init stores the
 * starting id and has BuildTabs fill _tabs, either at once or at the end of the frame, and OnInit
 * tells listeners that the tabs can be used. A press goes through OnButtonClick to SelectItem,
 * which recolours the row and raises OnSelected before OnClick follows. The _tabs map is what
 * updates and selection look tabs up in, so an id outside it is ignored.
 */
#include "ui/screens/shop/ShopCategoryListUI.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Sprite.h"

REFLECT_COMPONENT(ShopCategoryListItemUI) {
    type.Field("ButtonImage", &ShopCategoryListItemUI::ButtonImage)
        .Field("ActiveImage", &ShopCategoryListItemUI::ActiveImage)
        .Field("IconImage", &ShopCategoryListItemUI::IconImage)
        .Field("LockBlock", &ShopCategoryListItemUI::LockBlock);
}

REFLECT_COMPONENT(ShopCategoryListUI) {
    using List = ShopCategoryListUI;
    type.Field<Platform::Ref<ShopCategoryListItemUI>>("_masterItem", &List::_masterItem)
        .Field<Platform::TemplateRef>("_itemTemplate", &List::_itemTemplate)
        .Field("_activeColor", &List::_activeColor)
        .Field("_inactiveColor", &List::_inactiveColor)
        .Field("_titleTextMesh", &List::_titleTextMesh);
}

namespace {

void ShowIcon(Platform::UI::Image* image, const Platform::AssetPath& picture) {
    // An empty path keeps the picture already shown, whereas a picture that fails to load clears
    // it.
    if (image == nullptr || picture.Empty()) {
        return;
    }
    auto sprite = Platform::UI::Sprite::Load(picture.Path);
    image->SourceImage = sprite ? sprite.Value() : nullptr;
}

} // namespace

void ShopCategoryListUI::Init(std::vector<ShopCategoryListData> categories, std::string startType) {
    if (_titleTextMesh) {
        _titleTextMesh->SetText("");
    }
    // Only the id is stored here; colours, title and OnSelected come with a SelectItem call.
    SelectedId = std::move(startType);
    if (!GetGameObject().ActiveInHierarchy()) {
        // A hidden row (the offer shows no tabs) has no frame to wait for and no showing to come: its
        // tabs are built now, so the shop goes on to the cards.
        BuildTabs(categories);
        return;
    }
    StartRoutine(InitAfterFrame(std::move(categories)));
}

// The records are taken by value so that the suspended routine owns them; a reference could dangle
// by the time it resumes.
Platform::Routine ShopCategoryListUI::InitAfterFrame(std::vector<ShopCategoryListData> categories) {
    co_await Platform::WaitForEndOfFrame();
    BuildTabs(categories);
}

void ShopCategoryListUI::BuildTabs(const std::vector<ShopCategoryListData>& categories) {
    _tabs.clear();
    InitList<ShopCategoryListData>(
        categories,
        [this](const std::string& id, ShopCategoryListItemUI& tab, const ShopCategoryListData& data) {
            // The tab is entered in the map before UpdateItem, which finds it there and would
            // otherwise return without filling it.
            _tabs[id] = &tab;
            UpdateItem(id, data);
        },
        false);
    OnInit.Invoke();
}

void ShopCategoryListUI::UpdateItem(const std::string& id, const ShopCategoryListData& data) {
    const auto found = _tabs.find(id);
    // The Ref is tested as well as the entry, since a tab may be destroyed while its id is still
    // in the map.
    if (found == _tabs.end() || !found->second) {
        return;
    }
    ShopCategoryListItemUI& tab = *found->second;
    tab.Data = data;
    for (Platform::Component* part : std::initializer_list<Platform::Component*>{
             tab.IconImage.Get(), tab.ActiveImage.Get(), tab.ButtonImage.Get()}) {
        if (part != nullptr) {
            part->SetEnabled(data.Available);
        }
    }
    ShowIcon(tab.IconImage.Get(), data.Icon);
    if (tab.LockBlock) {
        tab.LockBlock->SetActive(!data.Available);
    }
    // A tab that becomes locked loses its highlight here; an available one keeps its colours until
    // the next selection.
    if (!data.Available) {
        SetItemActive(tab, false);
    }
}

void ShopCategoryListUI::UpdateIcon(const std::string& id, const Platform::AssetPath& picture) {
    const auto found = _tabs.find(id);
    if (found != _tabs.end() && found->second) {
        // Stored in the record too, so that the tab's data agrees with the picture on display.
        found->second->Data.Icon = picture;
        ShowIcon(found->second->IconImage.Get(), picture);
    }
}

void ShopCategoryListUI::SetItemActive(ShopCategoryListItemUI& tab, bool active) {
    if (tab.ButtonImage) {
        tab.ButtonImage->Color = active ? _activeColor : _inactiveColor;
    }
    if (tab.ActiveImage) {
        // This image is tinted with the active colour in both cases; showing or hiding its object
        // is what marks the selection.
        tab.ActiveImage->Color = _activeColor;
        tab.ActiveImage->GetGameObject().SetActive(active);
    }
    // Only the active tab writes the title, so the inactive tabs visited in the same pass cannot
    // overwrite it.
    if (active && _titleTextMesh) {
        _titleTextMesh->SetText(tab.Data.Name);
    }
}

void ShopCategoryListUI::SelectItem(const std::string& id) {
    const auto found = _tabs.find(id);
    // Rejected before SelectedId changes, so an unknown or locked id leaves the earlier selection
    // standing and raises nothing.
    if (found == _tabs.end() || !found->second || !found->second->Data.Available) {
        return;
    }
    SelectedId = id;
    for (const auto& [tabId, tab] : _tabs) {
        if (tab) {
            SetItemActive(*tab, tabId == id);
        }
    }
    OnSelected.Invoke();
}

void ShopCategoryListUI::OnButtonClick(const std::string& id) {
    const auto found = _tabs.find(id);
    // Checked here as well, because SelectItem does not report a refusal and OnClick must not be
    // raised for a locked tab.
    if (found != _tabs.end() && found->second && found->second->Data.Available) {
        SelectItem(id);
        OnClick.Invoke(id);
    }
}

void ShopCategoryListUI::ForceClear() {
    DisableAll();
    _tabs.clear();
    SelectedId.clear();
}
