#pragma once

#include "frame/EffectAsset.h"

#include <glm/glm.hpp>
#include <string>

/// Emits the configuration's one-shot particle effects; each effect template is built once per scene
/// and every later emission reuses it.
class EffectEmitter {
public:
    /// Emits the effect and its children at a world position; an inactive or empty asset emits nothing.
    static void Emit(const EffectAsset& asset, glm::vec3 position);
    /// Name of the object the template's copy is given, so a test or a tool can find it.
    [[nodiscard]] static std::string CopyName(const EffectAsset& asset);
};
