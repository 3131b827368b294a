/*
 * Answers questions about shop items from two sources looked up by id: the catalogue, which is
 * only read here, and the stored shop records, which the writers change. A missing record is
 * normal and reads as neither unlocked nor available; the first write creates it. The writers save
 * after changing the record, so the save holds the new value.
 */
#include "economy/ShopUtils.h"

#include "economy/ContentSingleton.h"
#include "economy/ShopConfig.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "integration/EventContrl.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"

// The catalogue is asked first, so an item unlocked there needs no stored record. An id missing
// from the catalogue can still count as unlocked through its record.
bool ShopUtils::IsUnlocked(const std::string& dataId) {
    const ContentData* item = GetContentData(dataId);
    if (item != nullptr && item->Unlocked) {
        return true;
    }
    const ShopContentDataState* state = Stored().Shop.Get(dataId);
    return state != nullptr && state->Unlocked;
}

bool ShopUtils::IsAvaible(const std::string& dataId) {
    const ShopContentDataState* state = Stored().Shop.Get(dataId);
    return state != nullptr && state->Avaible;
}

ShopContentDataState ShopUtils::GetState(const std::string& dataId) {
    const ShopContentDataState* state = Stored().Shop.Get(dataId);
    return state != nullptr ? *state : ShopContentDataState{};
}

void ShopUtils::Unlock(const std::string& dataId) {
    // An existing record is changed in place so that its paid total and availability survive;
    // storing a fresh record over it would drop them.
    if (ShopContentDataState* state = Stored().Shop.Get(dataId)) {
        state->Unlocked = true;
    } else {
        Stored().Shop.Set(dataId, ShopContentDataState::Unlock());
    }
    Norvo::Storage::Storage::Save();
    EventContrl::Event("universal_skin_click", {{"unlock_skins", dataId}});
}

void ShopUtils::SetAvaible(const std::string& dataId) {
    if (ShopContentDataState* state = Stored().Shop.Get(dataId)) {
        state->Avaible = true;
    } else {
        Stored().Shop.Set(dataId, ShopContentDataState::SetAvaible());
    }
    Norvo::Storage::Storage::Save();
}

float ShopUtils::Paid(const std::string& dataId, float amount) {
    // GetState returns a copy, so the new total counts only once Set puts it back. A stored 30
    // plus an amount of 20 stores and returns 50; no total unlocks the item here.
    ShopContentDataState state = GetState(dataId);
    state.Paid += amount;
    Stored().Shop.Set(dataId, state);
    Norvo::Storage::Storage::Save();
    return state.Paid;
}

const ContentData* ShopUtils::GetContentData(const std::string& dataId) {
    return ContentSingleton::GetContentDataById(dataId);
}

Platform::TemplateRef ShopUtils::GetContentTemplate(const std::string& dataId) {
    const ContentData* item = GetContentData(dataId);
    return item != nullptr ? item->Template : Platform::TemplateRef{};
}

std::string ShopUtils::EquippedSkinTemplate() {
    const std::vector<ContentTypeId>& skinTypes = Configs::Shop.Get().PlayerSkinTypes;
    if (skinTypes.empty()) {
        Debug::LogError("ShopConfig has no player skin category; the level's player stays");
        return {};
    }
    const std::string& typeId = skinTypes.front().Id;
    std::string dataId;
    if (!Stored().Inventory.TryGetValue(typeId, dataId)) {
        return {};
    }
    if (const ContentData* item = GetContentData(dataId)) {
        return item->Template.Name;
    }
    const ContentData* fallback = ContentSingleton::GetFirstUnlockedDataByType(typeId);
    // The stored id is left as it is, so the warning comes again on later calls while the id still
    // names no item.
    Debug::LogWarning("the stored skin \"" + dataId + "\" names no catalogue item; wearing " +
                      (fallback != nullptr ? "\"" + fallback->Name + "\"" : "the level's player") +
                      " instead");
    return fallback != nullptr ? fallback->Template.Name : std::string();
}
