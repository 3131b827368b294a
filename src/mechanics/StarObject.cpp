/*
 * Collects a coin star when a body part touches it: effect, coins, sound, then destruction, with a
 * flag shared between touches that limits the sequence to one run.
 */
#include "mechanics/StarObject.h"

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/SceneObjectTags.h"
#include "mechanics/MechanicsFeedback.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "visuals/VFX.h"

void StarObject::Start() {
    const Platform::TemplateRef& sparkle = MechanicsFeedback::Settings().CoinIdleParticles;
    if (sparkle.Empty()) {
        return;
    }
    Platform::Transform& own = GetTransform();
    // The sparkle hangs from the first child when there is one, so it moves with that child; a
    // childless star carries it itself.
    Platform::Transform* parent = own.ChildCount() > 0 ? own.GetChild(0) : &own;
    // A failed instantiation is only logged, and the star stays collectable.
    if (auto made = Platform::Templates::Instantiate(sparkle.Name, parent); !made) {
        Debug::LogWarning("coin star \"" + GetGameObject().Name() + "\": " + made.Error());
    }
}

void StarObject::OnTriggerEnter(Platform::Collider& other) {
    // Two parts can enter in the same step; the flag, not the deferred destroy, keeps it to one.
    if (_starIsCollected || !other.GetGameObject().CompareTag(SceneObjectTags::BodyPart)) {
        return;
    }
    _starIsCollected = true;
    const glm::vec3 at = GetTransform().Position();
    VFX::Emit(MechanicsFeedback::Settings().StarPickUp, at);
    // Without a game service no coins are credited, yet the star still sounds and disappears.
    if (IGameService* game = Services::Game()) {
        game->AddCoins(_addCoinsCount, at);
    }
    MechanicsFeedback::Play(MechanicsFeedback::Settings().Audio_Coins);
    Platform::Destroy(&GetGameObject());
}

REFLECT_COMPONENT(StarObject) {
    type.Field("_addCoinsCount", &StarObject::_addCoinsCount);
}
