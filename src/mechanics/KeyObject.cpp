/*
 * Shows a level's key and stores its pickup. Awake only subscribes to the game start, when
 * ShowIfCollectable decides whether the key appears. The first body part to touch it updates and
 * saves the stored data, then plays the effects and destroys the object.
 */
#include "mechanics/KeyObject.h"

#include "frame/Debug.h"
#include "frame/IGameHud.h"
#include "frame/IGameService.h"
#include "frame/ILevelsService.h"
#include "frame/Saturating.h"
#include "frame/SceneObjectTags.h"
#include "frame/ServicesEvents.h"
#include "mechanics/MechanicsFeedback.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "visuals/VFX.h"

namespace {

int CurrentLevel() {
    const IGameService* game = Services::Game();
    // Level 0 stands in when there is no game service.
    return game != nullptr ? game->Level() : 0;
}

} // namespace

void KeyObject::Awake() {
    // The callback holds a reference and not a bare pointer, because the event may come after the
    // key is gone.
    _startGameId = ServicesEvents::OnStartGame.AddOnce([self = Platform::Ref<KeyObject>(this)] {
        if (KeyObject* key = self.Get()) {
            // Zero marks the one-time subscription as used up, so OnDestroy has nothing to remove.
            key->_startGameId = 0;
            key->ShowIfCollectable();
        }
    });
}

void KeyObject::OnDestroy() {
    if (_startGameId != 0) {
        ServicesEvents::OnStartGame.Remove(_startGameId);
        _startGameId = 0;
    }
}

void KeyObject::ShowIfCollectable() {
    const ILevelsService* levels = Services::Levels();
    if (levels == nullptr || !levels->CanShowKey(CurrentLevel())) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    const Platform::TemplateRef& sparkle = MechanicsFeedback::Settings().KeyIdleParticles;
    if (sparkle.Empty()) {
        return;
    }
    // A sparkle that can't be made costs only a warning; the key can still be collected.
    if (auto made = Platform::Templates::Instantiate(sparkle.Name, &GetTransform()); !made) {
        Debug::LogWarning("key \"" + GetGameObject().Name() + "\": " + made.Error());
    }
}

void KeyObject::OnTriggerEnter(Platform::Collider& other) {
    if (_starIsCollected || !other.GetGameObject().CompareTag(SceneObjectTags::BodyPart)) {
        return;
    }
    // Set before anything is counted, so further body parts touching the key can't add it again.
    _starIsCollected = true;
    StorageData& stored = Norvo::Storage::Storage::Data();
    if (IGameHud* hud = IGameHud::Current()) {
        // The HUD gets the total from before the pickup and the amount added, so this must come
        // before the increase below.
        hud->ShowKeys(stored.Keys, 1);
    }
    // Saved at once: the key counts even when the level is lost afterwards.
    stored.Keys = Saturating::Add(stored.Keys, 1);
    stored.KeyCollectedAtLevel.push_back(CurrentLevel());
    Norvo::Storage::Storage::Save();
    const glm::vec3 at = GetTransform().Position();
    VFX::Emit(MechanicsFeedback::Settings().KeyPickup, at);
    MechanicsFeedback::Play(MechanicsFeedback::Settings().Audio_Keys);
    Platform::Destroy(&GetGameObject());
}

REFLECT_COMPONENT(KeyObject) {}
