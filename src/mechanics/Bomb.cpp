/*
 * Turns a contact into an explosion, which happens at most once per bomb. A touching player part
 * that is not on a fork gets the player killed first; other contacts set the bomb off only with
 * anyObject. The explosion then shows its effect, throws loose bodies, plays feedback and destroys
 * the bomb's object.
 */
#include "mechanics/Bomb.h"

#include "mechanics/MechanicsFeedback.h"
#include "mechanics/PlayerParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <set>

namespace {
/// Game seconds the explosion effect stays.
constexpr float EXPLOSION_EFFECT_S = 3.0f;
} // namespace

void Bomb::Start() {
    collider = GetComponent<Platform::Collider>();
}

void Bomb::OnCollisionEnter(const Platform::Collision& collision) {
    if (_exploded || collision.GameObject == nullptr) {
        return;
    }
    // An object without a parent is not searched for a player and goes straight to the anyObject
    // check, as does a player on a fork.
    if (collision.GameObject->GetTransform().Parent() != nullptr) {
        PlayerController* player = collision.GameObject->GetComponentInParent<PlayerController>();
        if (player != nullptr && !player->OnFork()) {
            const glm::vec3 part = collision.GameObject->GetTransform().Position();
            const glm::vec3 away = part - GetTransform().Position();
            // Normalising a zero vector would give NaN, so coinciding positions produce no push.
            const glm::vec3 push =
                glm::length(away) > 0.0f ? glm::normalize(away) * _bombForce : glm::vec3(0.0f);
            player->KillPlayer(push, collision.Rigidbody);
            Explode();
            return;
        }
    }
    if (anyObject) {
        Explode();
    }
}

float Bomb::BlastAt(float distance) const {
    if (_blastRadius <= 0.0f) {
        return 0.0f;
    }
    // With radius 4 and force 20, a body at distance 1 gets 20 * (1 - 0.25) = 15; from distance 4
    // outwards the clamp gives 0 rather than a pull inwards.
    return _blastForce * std::clamp(1.0f - distance / _blastRadius, 0.0f, 1.0f);
}

void Bomb::Explode() {
    if (_exploded) {
        return;
    }
    _exploded = true;
    if (Platform::GameObject* effect = ExplPatricles.Get()) {
        // Detached first, because an effect parented to the bomb would be destroyed along with it
        // below.
        effect->GetTransform().SetParent(nullptr, true);
        effect->SetActive(true);
        Platform::Destroy(effect, EXPLOSION_EFFECT_S);
    }
    ThrowLooseBodies();
    MechanicsFeedback::Play(MechanicsFeedback::Settings().Audio_Bomb);
    MechanicsFeedback::Haptic(FeedbackHapticTypes::HeavyImpact);
    Platform::Destroy(&GetGameObject());
}

void Bomb::ThrowLooseBodies() {
    if (_blastRadius <= 0.0f || _blastForce <= 0.0f) {
        return;
    }
    const glm::vec3 centre = GetTransform().Position();
    // A body with several colliders can turn up once for each of them; the set lets it take the
    // impulse only once.
    std::set<Platform::Rigidbody*> thrown;
    for (Platform::Collider* other : Platform::PhysicsWorld::Get().OverlapSphere(centre, _blastRadius)) {
        Platform::Rigidbody* body = other->AttachedRigidbody();
        // The sausage gets its verdict from the contact alone; the blast moves the level's loose things.
        if (body == nullptr || body->IsKinematic || PlayerOfPart(other->GetGameObject()) != nullptr ||
            !thrown.insert(body).second) {
            continue;
        }
        const glm::vec3 away = body->Position() - centre;
        const float distance = glm::length(away);
        // A body at the very centre has no direction outwards, so it is thrown straight up at
        // nearly full force.
        const glm::vec3 direction = distance > 1e-6f ? away / distance : glm::vec3(0.0f, 1.0f, 0.0f);
        body->AddForce(direction * BlastAt(distance), Platform::ForceMode::Impulse);
    }
}

REFLECT_COMPONENT(Bomb) {
    type.Field("ExplPatricles", &Bomb::ExplPatricles)
        .Field("anyObject", &Bomb::anyObject)
        .Field("_bombForce", &Bomb::_bombForce)
        .Field("_blastRadius", &Bomb::_blastRadius)
        .Field("_blastForce", &Bomb::_blastForce);
}
