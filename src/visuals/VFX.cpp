/*
 * Passes one-shot particle effects to the shared EffectsContainer, from an asset in hand, a name
 * in the effect library or the game configuration. Named effects are looked up in a cache that
 * lasts as long as the program, and a name that gives no asset emits nothing.
 */
#include "visuals/VFX.h"

#include "frame/ConfigReader.h"
#include "frame/Configs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "visuals/EffectsContainer.h"

#include <map>
#include <optional>

namespace {

/// Named effects, read on first use; a file that cannot be read is remembered as missing.
const EffectAsset* NamedEffect(const std::string& name) {
    // A map never moves its entries, so pointers handed out earlier stay valid while new names are
    // added.
    static std::map<std::string, std::optional<EffectAsset>, std::less<>> effects;
    if (auto it = effects.find(name); it != effects.end()) {
        return it->second ? &*it->second : nullptr;
    }
    // The empty slot goes in before the load, so a failed read is logged once and later calls
    // return null at once.
    std::optional<EffectAsset>& slot = effects[name];
    const std::string file = "effects/" + name + ".json";
    auto json = Platform::Resources::Current().LoadJson(file);
    if (!json) {
        Platform::Log::Error(json.Error());
        return nullptr;
    }
    EffectAsset asset;
    ConfigReader reader(*json.Value(), ConfigPlace{file, ""});
    EffectAsset::ReadConfig(reader, asset);
    slot = std::move(asset);
    return &*slot;
}

} // namespace

void VFX::Emit(const EffectAsset& asset, glm::vec3 position) {
    EffectsContainer::Instance().Emit(&asset, position);
}

void VFX::Emit(const std::string& name, glm::vec3 position) {
    if (const EffectAsset* asset = NamedEffect(name)) {
        Emit(*asset, position);
    }
}

void VFX::StarPickUp(glm::vec3 position) {
    Emit(Configs::Game.Get().StarPickUp, position);
}

void VFX::KeyPickup(glm::vec3 position) {
    Emit(Configs::Game.Get().KeyPickup, position);
}
