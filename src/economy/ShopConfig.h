#pragma once

#include "economy/ContentData.h"
#include "platform/engine/AnimationCurve.h"

#include <vector>

/// A float curve in configuration data: [[time, value], ...] or [{"time", "value", "in", "out"}, ...].
template <>
struct ConfigValue<Platform::AnimationCurve> {
    static bool Parse(const nlohmann::json& v, Platform::AnimationCurve& out, const ConfigPlace& where,
                      std::string& expected);
};

/// The shop's configuration asset ("ShopConfig", reached as Configs::Shop): which categories the
/// shop shows, which one dresses the player, and the preview's bounce.
class ShopConfig {
public:
    std::vector<ContentPreview> ContentPreviews;
    float ShopBounceAnimationTimeInS = 1.0f;           ///< Seconds of the preview's bounce.
    Platform::AnimationCurve ShopBounceAnimationCurve; ///< Preview scale over the bounce's 0..1.
    std::vector<ContentTypeId> PromotionTypes;
    std::vector<ContentTypeId> ShopPersonalizationTypes; ///< Selecting these spawns no new preview.
    std::vector<ContentTypeId> PlayerSkinTypes; ///< Categories the shop shows; the first dresses the player.
    std::vector<ContentTypeId> PromotionOrderTypes; ///< Carried for data.

    static void ReadConfig(ConfigReader& reader, ShopConfig& config);
};
