/*
 * Emits effects by asset, building a template once below this object and keeping the copy for
 * reuse. Emit asks Build for the copy, which is either found in the map or instantiated, passes
 * the position to its EffectSettings and then repeats this for the asset's child assets. Instance
 * creates the container on demand.
 */
#include "visuals/EffectsContainer.h"

#include "frame/EngineConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "visuals/EffectSettings.h"

#include <algorithm>

using namespace Platform;

EffectsContainer& EffectsContainer::Instance() {
    if (EffectsContainer* live = _instance.Get()) {
        return *live;
    }
    SceneManager& scenes = Engine::Current()->Scenes();
    Scene* home = scenes.GetSceneByBuildIndex(EngineConstants::SERVICES_LEVEL_INDEX);
    GameObject* object = GameObject::Create(OBJECT_NAME, home);
    auto* container = object->AddComponent<EffectsContainer>();
    _instance = container;
    return *container;
}

void EffectsContainer::OnDestroy() {
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

std::string EffectsContainer::CopyName(const EffectAsset& asset) {
    // A slash would read as a path in the object finder.
    std::string name = asset.EffectTemplate.Name;
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

EffectSettings* EffectsContainer::Built(const EffectAsset& asset) const {
    const auto it = _effects.find(asset.EffectTemplate.Name);
    // If the entry no longer leads to a live copy this gives null, and Build then makes a new copy
    // and overwrites the entry.
    return it != _effects.end() ? it->second.Get() : nullptr;
}

EffectSettings* EffectsContainer::Build(const EffectAsset& asset) {
    if (EffectSettings* built = Built(asset)) {
        return built;
    }
    if (asset.EffectTemplate.Empty()) {
        return nullptr;
    }
    auto made = Templates::Instantiate(asset.EffectTemplate.Name, &GetTransform());
    if (!made) {
        Log::Error(made.Error());
        return nullptr;
    }
    GameObject* copy = made.Value();
    copy->SetName(CopyName(asset));
    auto* settings = copy->GetComponent<EffectSettings>();
    if (settings == nullptr) {
        // Without EffectSettings the copy cannot be emitted, so it is removed rather than left
        // below the container.
        Destroy(copy);
        return nullptr;
    }
    _effects[asset.EffectTemplate.Name] = settings;
    return settings;
}

void EffectsContainer::Emit(const EffectAsset* asset, glm::vec3 position) {
    if (asset == nullptr || !asset->Active) {
        return;
    }
    EffectSettings* effect = Build(*asset);
    // Build gives null for an empty template name, a failed instantiation or a template without
    // EffectSettings. The child assets are then skipped as well.
    if (effect == nullptr) {
        Log::Error("Check \"" + asset->EffectTemplate.Name + "\"");
        return;
    }
    effect->Emit(position, asset->ApplyShape);
    for (const EffectAsset& child : asset->Children) {
        // Each child's own Active flag is checked in the recursive call. These child assets are
        // separate from the sub-effects that EffectSettings finds inside one template.
        Emit(&child, position);
    }
}

REGISTER_COMPONENT(EffectsContainer);
