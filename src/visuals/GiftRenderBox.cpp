/*
 * Ties the prize's stage to the component life cycle: Awake publishes the box and creates the
 * texture, SetActive sets the flag that LateUpdate reads to redraw each frame, and OnDestroy
 * undoes Awake. Setup does not remove an earlier prize, so without Clear in between two of them
 * would stand on the same spot.
 */
#include "visuals/GiftRenderBox.h"

#include "frame/Services.h"
#include "platform/animation/Animator.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"

REFLECT_COMPONENT(GiftRenderBox) {
    type.Field("_camera", &GiftRenderBox::_camera)
        .Field("_textureSize", &GiftRenderBox::_textureSize)
        .Field("_spawnPoint", &GiftRenderBox::_spawnPoint)
        .Field("_giftBoxAnimator", &GiftRenderBox::_giftBoxAnimator)
        .Field("_active", &GiftRenderBox::_active);
}

void GiftRenderBox::Awake() {
    Instance = this;
    Services::Register<IGiftRenderBox>(this);
    _stage.Create(_camera.Get(), _textureSize);
}

void GiftRenderBox::LateUpdate() {
    if (_active) {
        _stage.Render();
    }
}

void GiftRenderBox::OnDestroy() {
    // A newer box may already have taken Instance; only the current holder resets it.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IGiftRenderBox>(this);
    _stage.Destroy();
}

void GiftRenderBox::SetActive(bool active) {
    _active = active;
    if (active && _giftBoxAnimator) {
        _giftBoxAnimator->Play(SHOW_GIFT_ANIMATION);
    }
}

void GiftRenderBox::Setup(Platform::GameObject* object) {
    RenderBoxStage::Mount(object, _spawnPoint ? &_spawnPoint->GetTransform() : nullptr);
}

void GiftRenderBox::Clear() {
    RenderBoxStage::Clear(_spawnPoint ? &_spawnPoint->GetTransform() : nullptr);
}
