/*
 * Emits particles at world positions from shared template copies instead of instantiating a
 * template per emission. Emit gets the copy from CopyOf, asks its particle systems for a computed
 * number of particles, then recurses into the asset's children. Copies are kept in a static map
 * keyed by template name, so assets that name the same template share one.
 */
#include "player/EffectEmitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <map>

using namespace Platform;

namespace {

/// Particles of one emission when the template authors no burst.
constexpr int DEFAULT_EMISSION_COUNT = 10;

// Entries stay in the map for the life of the program, so CopyOf tests the ref itself and builds
// anew when it is empty.
std::map<std::string, Ref<GameObject>>& Copies() {
    static std::map<std::string, Ref<GameObject>> copies;
    return copies;
}

// Sums count times cycles, taking cycles below 1 as 1: bursts of 5 with 2 cycles and 3 with 0
// cycles give 13.
int EmissionCount(const ParticleSystem& system) {
    int count = 0;
    for (const ParticleBurst& burst : system.Bursts) {
        count += burst.Count * std::max(burst.Cycles, 1);
    }
    return count > 0 ? count : DEFAULT_EMISSION_COUNT;
}

/// The scene's copy of the template, made on first use with its own playing switched off.
GameObject* CopyOf(const EffectAsset& asset) {
    Ref<GameObject>& copy = Copies()[asset.EffectTemplate.Name];
    if (copy) {
        return copy.Get();
    }
    auto made = Templates::Instantiate(asset.EffectTemplate.Name);
    // A failure leaves the map entry empty, so the next emission tries again and logs again.
    if (!made) {
        Log::Error("Check \"" + asset.EffectTemplate.Name + "\": " + made.Error());
        return nullptr;
    }
    GameObject* object = made.Value();
    object->SetName(EffectEmitter::CopyName(asset));
    for (ParticleSystem* system : object->GetComponentsInChildren<ParticleSystem>(true)) {
        system->PlayOnAwake = false;
        system->EmissionEnabled = false;
        system->Stop(false, true);
    }
    copy = object;
    return object;
}

} // namespace

void EffectEmitter::Emit(const EffectAsset& asset, glm::vec3 position) {
    if (!asset.Active || asset.EffectTemplate.Empty()) {
        return;
    }
    // A copy that could not be made or is inactive skips its own particles only; the children
    // below are still emitted.
    if (GameObject* copy = CopyOf(asset); copy != nullptr && copy->ActiveInHierarchy()) {
        EmitParams params;
        params.Position = position;
        params.ApplyShapeToPosition = asset.ApplyShape;
        for (ParticleSystem* system : copy->GetComponentsInChildren<ParticleSystem>()) {
            system->Emit(params, EmissionCount(*system));
        }
    }
    // Reached only past the early return above, so an inactive or empty parent silences its whole
    // subtree.
    for (const EffectAsset& child : asset.Children) {
        Emit(child, position);
    }
}

std::string EffectEmitter::CopyName(const EffectAsset& asset) {
    // A slash would read as a path in the object finder.
    std::string name = "Effect " + asset.EffectTemplate.Name;
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}
