#pragma once

#include "frame/ConfigReader.h"

#include <vector>

/// One particle effect of the configuration, emitted together with its children.
struct EffectAsset {
    bool Active = true;                   ///< An inactive effect emits nothing.
    Platform::TemplateRef EffectTemplate; ///< Particle effect template carrying its emission settings.
    bool ApplyShape = true;               ///< Particles start spread over the emitter's shape.
    std::vector<EffectAsset> Children;    ///< Emitted with this one.

    static void ReadConfig(ConfigReader& reader, EffectAsset& effect) {
        reader.Read("Active", effect.Active);
        reader.Read("EffectTemplate", effect.EffectTemplate);
        reader.Read("ApplyShape", effect.ApplyShape);
        reader.Read("Children", effect.Children);
    }
};
