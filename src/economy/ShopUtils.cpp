#include "economy/ShopUtils.h"

#include "persistence/Storage.h"

namespace {

StorageData& Stored() {
    return Norvo::Storage::Storage::Data();
}

} // namespace

bool ShopUtils::IsAvaible(const std::string& dataId) {
    const ShopContentDataState* state = Stored().Shop.Get(dataId);
    return state != nullptr && state->Avaible;
}

ShopContentDataState ShopUtils::GetState(const std::string& dataId) {
    const ShopContentDataState* state = Stored().Shop.Get(dataId);
    return state != nullptr ? *state : ShopContentDataState{};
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
    ShopContentDataState state = GetState(dataId);
    state.Paid += amount;
    Stored().Shop.Set(dataId, state);
    Norvo::Storage::Storage::Save();
    return state.Paid;
}
