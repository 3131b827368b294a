/*
 * Keeps a growing pool of reward icons for one layer. Spawn relaunches idle items first and builds
 * only the shortfall, through the same BuildItem that Awake uses to prewarm; Update then steps the
 * items and OnDisable stops them. Awake clears the list before anything is added, and since an
 * entry's object can be gone, the loops check each reference before using it.
 */
#include "ui/coins/RewardUI.h"

#include "frame/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/coins/LayerHelpers.h"

REFLECT_COMPONENT(RewardUI) {
    type.Field("_originalObject", &RewardUI::_originalObject)
        .Field("_prewarm", &RewardUI::_prewarm)
        .Field("_prewarmCount", &RewardUI::_prewarmCount);
}

void RewardUI::Awake() {
    _items.clear();
    if (!_prewarm) {
        return;
    }
    for (int i = 0; i < _prewarmCount; ++i) {
        // One failed build ends the prewarm, so a bad template logs a single error instead of up
        // to _prewarmCount of them.
        if (BuildItem() == nullptr) {
            return;
        }
    }
}

RewardItemUI* RewardUI::BuildItem() {
    if (_originalObject.is_null()) {
        Debug::LogError("reward layer \"" + GetGameObject().Path() + "\" has no item template");
        return nullptr;
    }
    auto built =
        LayerHelpers::Build(_originalObject, GetTransform(), GetGameObject().Path() + " _originalObject");
    if (!built) {
        Debug::LogError(built.Error());
        return nullptr;
    }
    Platform::GameObject* object = built.Value();
    object->SetActive(true);
    auto* item = object->GetComponent<RewardItemUI>();
    if (item == nullptr) {
        item = object->AddComponent<RewardItemUI>();
    }
    item->Deactivate();
    _items.emplace_back(item);
    return item;
}

void RewardUI::Spawn(const RewardItemSettings& settings, Platform::UI::RectTransform& start,
                     Platform::UI::RectTransform& target, int count) {
    int left = count;
    for (const auto& idle : _items) {
        if (left <= 0) {
            return;
        }
        RewardItemUI* item = idle.Get();
        if (item != nullptr && !item->Active) {
            item->Launch(settings, start, target);
            --left;
        }
    }
    // With 3 idle items and a count of 5, two are built here. Building waits until the loop above
    // is over because BuildItem appends to _items, which could invalidate that loop's iterators.
    for (; left > 0; --left) {
        RewardItemUI* item = BuildItem();
        if (item == nullptr) {
            return;
        }
        item->Launch(settings, start, target);
    }
}

void RewardUI::Update() {
    const float dt = Platform::Time::DeltaTime();
    for (const auto& entry : _items) {
        if (RewardItemUI* item = entry.Get()) {
            item->Step(dt);
        }
    }
}

void RewardUI::OnDisable() {
    for (const auto& entry : _items) {
        if (RewardItemUI* item = entry.Get()) {
            item->Deactivate();
        }
    }
}
