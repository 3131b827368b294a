#pragma once

#include "frame/EffectAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <map>
#include <string>

class EffectSettings;

/// Where effects are emitted from: builds each effect asset's template once and emits it on demand.
class IEffectsContainer {
public:
    virtual ~IEffectsContainer() = default;
    /// Emits the effect and its children at a world position; an inactive or missing asset emits nothing.
    virtual void Emit(const EffectAsset* asset, glm::vec3 position) = 0;
};

/// The effect library's object: lives in the scene that is never unloaded, holds every built effect.
class EffectsContainer final : public Platform::Component, public IEffectsContainer {
public:
    static constexpr const char* OBJECT_NAME = "Effects Container";

    /// The container, made on first use in the services scene (the active scene when there is none).
    static EffectsContainer& Instance();

    void Emit(const EffectAsset* asset, glm::vec3 position) override;

    /// The built copy of an asset's effect, or null before its first emission.
    [[nodiscard]] EffectSettings* Built(const EffectAsset& asset) const;
    /// Name given to an asset's built copy.
    [[nodiscard]] static std::string CopyName(const EffectAsset& asset);

    void OnDestroy() override;

private:
    EffectSettings* Build(const EffectAsset& asset);

    static inline Platform::Ref<EffectsContainer> _instance;
    /// Keyed by template: an asset is its template plus how it is emitted, so one copy serves them all.
    std::map<std::string, Platform::Ref<EffectSettings>, std::less<>> _effects;
};
