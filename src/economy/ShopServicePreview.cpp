/*
 * Shows the selected skin as a live character in the shop's render box and animates it.
 * ShowPreview replaces the character and keeps a reference to it in _itemObject; CelebratePurchase
 * and BounceItemObject act on that reference and leave the scene alone when it is empty. The
 * bounce runs over many frames, so the preview can be replaced while it plays. CreateEffect does
 * not depend on the preview and needs only a template and a position.
 */
#include "economy/ShopConfig.h"
#include "economy/ShopService.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IAudioService.h"
#include "frame/IRenderBoxes.h"
#include "frame/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace Norvo::Engine {

namespace {

/// Seconds an effect made by CreateEffect lives.
constexpr float EFFECT_LIFETIME_S = 2.0f;

} // namespace

void ShopService::ShowPreview(const std::string& id) {
    IShopRenderBox* box = Services::ShopRenderBox();
    if (box == nullptr) {
        return; // nothing renders the preview in this build
    }
    // The old character is let go before the new template is checked, so an item without a
    // template leaves _itemObject null and a later bounce or cheer finds nothing to act on.
    box->Clear();
    _itemObject = nullptr;
    const Platform::TemplateRef skin = GetContentTemplate(id);
    Debug::Log("preview " + skin.Name);
    if (skin.Empty()) {
        return;
    }
    Platform::GameObject* container = Platform::GameObject::Create("Content Container");
    container->GetTransform().SetPosition(box->Point());
    auto made = Platform::Templates::Instantiate(skin.Name, &container->GetTransform());
    // Null covers both failures, a template that could not be made and one without a
    // PlayerController; the log message tells them apart.
    auto* preview = made ? made.Value()->GetComponent<PlayerController>() : nullptr;
    if (preview == nullptr) {
        Debug::LogError("preview \"" + skin.Name + "\": " + (made ? "no player controller" : made.Error()));
        Platform::Destroy(container);
        return;
    }
    _itemObject = made.Value();
    Platform::Transform& character = preview->GetTransform();
    character.SetPosition(box->Point());
    // A little tilt, so the same skin never stands quite the same way twice.
    character.SetRotation(character.Rotation() *
                          glm::angleAxis(glm::radians(static_cast<float>(Platform::Random::Range(-10, 10))),
                                         glm::vec3(0.0f, 0.0f, 1.0f)));
    Platform::Transform* lookAt = box->SausageLookAtPointTransform();
    preview->InitForShop(lookAt != nullptr ? &lookAt->GetGameObject() : nullptr, true, true);
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Swipe);
    }
    // Each part gets the same downward speed, so the whole character starts to fall together;
    // empty slots in the list are skipped.
    for (const Platform::Ref<Platform::Rigidbody>& part : preview->BodyParts) {
        if (part) {
            part->SetVelocity({0.0f, -50.0f, 0.0f});
        }
    }
    box->SetObject(container);
}

void ShopService::CelebratePurchase() {
    if (!_itemObject) {
        return; // nothing previewed, nothing to cheer on
    }
    // The body parts are where the character is seen: its root stays where it was dropped in.
    const auto* player = _itemObject->GetComponent<PlayerController>();
    // The index has to lie inside the list and its slot has to be filled; failing either, the
    // confetti plays at the character's root.
    const bool hasCentre = player != nullptr &&
                           static_cast<int>(player->BodyParts.size()) > PlayerController::CENTER_PART &&
                           player->BodyParts[PlayerController::CENTER_PART];
    CreateEffect(Configs::Game.Get().ConfettiEffect,
                 hasCentre ? player->BodyParts[PlayerController::CENTER_PART]->Position()
                           : _itemObject->GetTransform().Position());
    BounceItemObject();
}

void ShopService::BounceItemObject() {
    StopRoutine(_bounceAnimation);
    if (_itemObject) {
        _bounceAnimation = StartRoutine(BounceAnimation(_itemObject));
    }
}

// The reference is taken by value because the coroutine outlives the call that starts it and needs
// its own copy to test after each frame.
Platform::Routine ShopService::BounceAnimation(Platform::Ref<Platform::GameObject> item) {
    const ShopConfig& config = Configs::Shop.Get();
    const glm::vec3 scale = item->GetTransform().LocalScale();
    // Progress from 0 to 1, not seconds: with a bounce of 1 s and frames of 0.25 s it goes 0.25,
    // 0.5, 0.75, 1. A long last frame can overshoot, hence the clamp before the curve is read.
    float t = 0.0f;
    while (t < 1.0f) {
        co_await Platform::NextFrame();
        if (!item) {
            co_return; // the preview changed under the bounce
        }
        // A bounce of no length is over at once rather than a division by zero.
        t = config.ShopBounceAnimationTimeInS > 0.0f
                ? t + Platform::Time::DeltaTime() / config.ShopBounceAnimationTimeInS
                : 1.0f;
        item->GetTransform().SetLocalScale(
            scale * config.ShopBounceAnimationCurve.Evaluate(std::clamp(t, 0.0f, 1.0f)));
    }
    item->GetTransform().SetLocalScale(scale);
}

void ShopService::CreateEffect(const Platform::TemplateRef& effectTemplate, glm::vec3 position) {
    // No template set is an accepted choice and stays silent, while a named one that cannot be
    // made is logged.
    if (effectTemplate.Empty()) {
        return;
    }
    auto effect = Platform::Templates::Instantiate(effectTemplate.Name);
    if (!effect) {
        Debug::LogError("effect \"" + effectTemplate.Name + "\": " + effect.Error());
        return;
    }
    effect.Value()->GetTransform().SetPosition(position);
    Platform::Destroy(effect.Value(), EFFECT_LIFETIME_S);
}

} // namespace Norvo::Engine
