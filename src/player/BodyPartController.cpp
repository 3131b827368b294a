/*
 * Turns physics contacts into a speed-carrying event and a particle effect, both gated by one
 * configured speed threshold.
 */
#include "player/BodyPartController.h"

#include "frame/Configs.h"
#include "frame/SceneObjectTags.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "visuals/VFX.h"

#include <glm/glm.hpp>

void BodyPartController::Awake() {
    _rigidbody = GetComponent<Platform::Rigidbody>();
}

void BodyPartController::OnCollisionEnter(const Platform::Collision& collision) {
    if (collision.GameObject == nullptr || collision.GameObject->CompareTag(SceneObjectTags::BodyPart)) {
        return;
    }
    Platform::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) {
        return;
    }
    // The part's own speed is measured, not its speed relative to what it hit.
    const float speed = glm::length(body->Velocity());
    const GameSettings& settings = Configs::Game.Get();
    if (speed >= settings.PartMagnitudeForParticle) {
        PartCollisionHappened.Invoke(speed);
        // The event above goes out even when no contact point is reported; the effect needs one
        // for its position.
        if (!collision.Contacts.empty()) {
            VFX::Emit(settings.SausageTouch, collision.Contacts.front().Point);
        }
    }
}

REGISTER_COMPONENT(BodyPartController);
