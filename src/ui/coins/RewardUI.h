#pragma once

#include "platform/ui/RectTransform.h"
#include "ui/BaseUI.h"
#include "ui/coins/RewardItemSettings.h"
#include "ui/coins/RewardItemUI.h"

#include <nlohmann/json.hpp>
#include <vector>

/// A layer of reward icons that fly between two UI elements along curves. The hide-all reset
/// leaves it shown.
class RewardUI : public BaseUI {
public:
    nlohmann::json _originalObject; ///< The item template: a template name or an object node.
    bool _prewarm = false;          ///< Build _prewarmCount items when the layer is created.
    int _prewarmCount = 50;
    std::vector<Platform::Ref<RewardItemUI>> _items; ///< Every item built so far.

    [[nodiscard]] bool DeactivateOnInit() const override { return false; }

    /// Launches count icons from start to target, reusing idle items before building new ones.
    void Spawn(const RewardItemSettings& settings, Platform::UI::RectTransform& start,
               Platform::UI::RectTransform& target, int count);

    void Awake() override;
    /// Moves every item in flight.
    void Update() override;
    /// Every item stops with the layer.
    void OnDisable() override;

private:
    RewardItemUI* BuildItem();
};
