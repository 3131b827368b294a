/*
 * Reveals the victory decoration when ServicesEvents::OnVictory fires, or when Show is called
 * through its registered operation.
 */
#include "mechanics/WinPlaneController.h"

#include "frame/ServicesEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

void WinPlaneController::OnEnable() {
    // The lambda captures this, so OnDisable has to remove it by the stored id before the
    // component goes away. The event's bool is ignored.
    _victoryId = ServicesEvents::OnVictory.Add([this](bool) { Show(); });
}

void WinPlaneController::OnDisable() {
    ServicesEvents::OnVictory.Remove(_victoryId);
    _victoryId = 0;
}

void WinPlaneController::Show() {
    // Each reference is optional and handled on its own, so a missing one does not keep the others
    // from showing.
    if (Platform::GameObject* particles = _particles.Get()) {
        particles->SetActive(true);
    }
    if (Platform::SpriteRenderer* renderer = _renderer.Get()) {
        renderer->SetEnabled(true);
    }
    // Entering the state leaves whatever else the animator was playing.
    if (Platform::Animator* animation = _animation.Get();
        animation != nullptr && animation->HasController()) {
        animation->Play(_animationState);
    }
}

REFLECT_COMPONENT(WinPlaneController) {
    type.Field("_particles", &WinPlaneController::_particles)
        .Field("_animation", &WinPlaneController::_animation)
        .Field("_renderer", &WinPlaneController::_renderer)
        .Field("_animationState", &WinPlaneController::_animationState)
        .Operation("Show", &WinPlaneController::Show);
}
