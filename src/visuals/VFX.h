#pragma once

#include "frame/EffectAsset.h"

#include <glm/glm.hpp>
#include <string>

/// The game's entry point for one-shot particle effects.
class VFX {
public:
    /// Emits the effect at a world position (built on its first emission, reused after).
    static void Emit(const EffectAsset& asset, glm::vec3 position);
    /// Emits a named effect of the effect library ("effects/<name>.json"), read once.
    static void Emit(const std::string& name, glm::vec3 position);

    /// Named effects of the library.
    static constexpr const char* DEATH_SPLAT = "DeathSplat";
    static constexpr const char* CONFETTI = "Confetti";

    /// The configuration's pick-up effects, for the stars and keys of the levels.
    static void StarPickUp(glm::vec3 position);
    static void KeyPickup(glm::vec3 position);
    /// The splat where the sausage dies.
    static void DeathSplat(glm::vec3 position) { Emit(DEATH_SPLAT, position); }
};
