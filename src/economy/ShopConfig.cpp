/*
 * Reads the shop's configuration field by field and supplies the parser for its animation curve,
 * which hands the JSON to the engine's own field codec.
 */
#include "economy/ShopConfig.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"

bool ConfigValue<Platform::AnimationCurve>::Parse(const nlohmann::json& v, Platform::AnimationCurve& out,
                                                  const ConfigPlace& where, std::string& expected) {
    Platform::Engine* engine = Platform::Engine::Current();
    // The load context below needs the engine's assets, so without a current engine even a
    // well-formed array is refused.
    if (engine == nullptr || !v.is_array()) {
        expected = "an array of curve keys";
        return false;
    }
    // An exception from reading the keys becomes a false result with its message in expected; out
    // should not be relied on after that.
    try {
        Platform::LoadContext context(where.File, engine->Assets());
        Platform::FieldCodec<Platform::AnimationCurve>::Read(v, out, context);
    } catch (const std::exception& error) {
        expected = std::string("curve keys (") + error.what() + ")";
        return false;
    }
    return true;
}

void ShopConfig::ReadConfig(ConfigReader& reader, ShopConfig& config) {
    reader.Read("ContentPreviews", config.ContentPreviews);
    reader.Read("ShopBounceAnimationTimeInS", config.ShopBounceAnimationTimeInS);
    reader.Read("ShopBounceAnimationCurve", config.ShopBounceAnimationCurve);
    reader.Read("PromotionTypes", config.PromotionTypes);
    reader.Read("ShopPersonalizationTypes", config.ShopPersonalizationTypes);
    reader.Read("PlayerSkinTypes", config.PlayerSkinTypes);
    reader.Read("PromotionOrderTypes", config.PromotionOrderTypes);
}
