/*
 * Turns the three catalogue lists into JSON, repairing identifiers in memory first, so writing an
 * asset can also change it.
 */
#include "economy/ContentAssets.h"

namespace {

/// Missing identifiers first, then adjacent duplicates, then each entry's own form.
template <typename T>
nlohmann::ordered_json WriteList(std::vector<T>& list) {
    for (T& entry : list) {
        entry.OnBeforeSerialize();
    }
    // Runs after empty ids are filled, so two blank neighbours already differ and keep the ids
    // just given.
    RepairAdjacentIds(list);
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const T& entry : list) {
        json.push_back(entry.ToJson());
    }
    return json;
}

} // namespace

nlohmann::ordered_json ContentTypesAsset::Write() {
    return {{"Types", WriteList(Types)}};
}

nlohmann::ordered_json ContentDataAsset::Write() {
    return {{"Data", WriteList(Data)}};
}

nlohmann::ordered_json ContentLevelAsset::Write() {
    return {{"Levels", WriteList(Levels)}};
}
