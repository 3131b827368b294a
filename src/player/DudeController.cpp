/*
 * Drives a companion through two animation tracks and a look point, fed by game-wide events.
 * OnEnable subscribes, and OnDisable or OnDestroy undoes it. The init event picks the colour
 * animation, starts the birds loop and hooks the game service's player event. A player delivered
 * by that event replaces the one watched before, and its fork and lose events switch the mood
 * track. Update does nothing until inited is set; from then on it moves the look points and keeps
 * the colour animation in place.
 */
#include "player/DudeController.h"

#include "frame/Configs.h"
#include "frame/DataUtils.h"
#include "frame/IAudioService.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "player/PlayerController.h"
#include "visuals/ColorSchemesController.h"

#include <algorithm>

using namespace Platform;

namespace {

/// The track that carries the location's colouring.
constexpr int COLOUR_TRACK = 0;
/// The track that carries the mood.
constexpr int MOOD_TRACK = 1;

} // namespace

void DudeController::Awake() {
    PlayerController::PlayAnimationFromSet(IdleAnimations, DudeAnimation.Get(), MOOD_TRACK);
}

// Picks an idle mood on each enable, so a win or lose mood from before a disable does not linger.
void DudeController::OnEnable() {
    PlayerController::PlayAnimationFromSet(IdleAnimations, DudeAnimation.Get(), MOOD_TRACK);
    Subscribe();
}

void DudeController::OnDisable() {
    Unsubscribe();
}

// When OnDisable has already run, the cleared _subscribed flag turns this second Unsubscribe into
// a no-op.
void DudeController::OnDestroy() {
    Unsubscribe();
}

// Before init only the init event is awaited, because Initialization adds the player handler
// itself; on a later enable inited is already true and the handler is added here. A player
// remembered from before a disable is hooked again too, as Unsubscribe leaves _player set.
void DudeController::Subscribe() {
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    if (!inited) {
        ServicesEvents::OnInit.Add(this, &DudeController::Initialization);
    } else if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Add(this, &DudeController::PlayerInitialized);
    }
    ServicesEvents::OnVictory.Add(this, &DudeController::Victory);
    if (auto* player = Player()) {
        player->OnForkAction.Add(this, &DudeController::PlayWinAnimation);
        player->OnLoseAction.Add(this, &DudeController::PlayLoseAnimation);
    }
}

// Detaches the handlers but keeps _player and _target, so that Subscribe can pick up the same
// player after a re-enable.
void DudeController::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    ServicesEvents::OnInit.Remove(this, &DudeController::Initialization);
    ServicesEvents::OnVictory.Remove(this, &DudeController::Victory);
    // Removing an absent handler is harmless, and the game service may have changed since init.
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Remove(this, &DudeController::PlayerInitialized);
    }
    if (auto* player = Player()) {
        player->OnForkAction.Remove(this, &DudeController::PlayWinAnimation);
        player->OnLoseAction.Remove(this, &DudeController::PlayLoseAnimation);
    }
}

// Takes itself off the event first, so a later init event does not reach it; the inited check
// covers a repeated direct call, which would otherwise restart the birds and add the player
// handler twice.
void DudeController::Initialization() {
    ServicesEvents::OnInit.Remove(this, &DudeController::Initialization);
    if (inited) {
        return;
    }
    const GameSettings& settings = Configs::Game.Get();
    const LocationType location = ColorSchemesController::GetLocation();
    // Without an entry animColorName keeps the value it had, and the rest of the initialisation
    // still goes ahead.
    if (const UnlockLocationData* entry =
            DataUtils::GetLocationDataByType(settings.UnlockLocations, location)) {
        animColorName = entry->Animation;
    } else {
        Log::Warning("DudeController: no UnlockLocations entry for location " +
                     std::to_string(static_cast<int>(location)) + "; the companion keeps its colours");
    }
    inited = true;
    if (IAudioService* audio = Services::Audio()) {
        audio->PlaySource(BIRDS_SOURCE, settings.Audio_Background_Birds, true);
        _birdsStarted = true;
    }
    // If the companion is not subscribed when this runs, the hook is left to its next OnEnable,
    // which sees inited set and adds it. Adding it here as well would register it twice.
    if (IGameService* game = Services::Game(); game != nullptr && _subscribed) {
        game->PlayerInitialized().Add(this, &DudeController::PlayerInitialized);
    }
}

void DudeController::PlayerInitialized(PlayerController* player, Transform* part) {
    (void)part; // the centre part is read from the player itself
    // A null player changes nothing: the previous player and target stay in use.
    if (player == nullptr) {
        return;
    }
    // A restarted player replaces the one watched before.
    ForgetPlayer();
    Transform* centre = player->GetBodyCenter();
    // A player without a centre part clears the target, and FollowTarget then leaves the look
    // points where they are.
    _target = centre != nullptr ? &centre->GetGameObject() : nullptr;
    WatchPlayer(player);
}

// Expects ForgetPlayer to have run first. Otherwise the old player would keep its handlers, and
// the same player arriving again would get them twice.
void DudeController::WatchPlayer(PlayerController* player) {
    _player = player;
    player->OnForkAction.Add(this, &DudeController::PlayWinAnimation);
    player->OnLoseAction.Add(this, &DudeController::PlayLoseAnimation);
}

void DudeController::ForgetPlayer() {
    if (auto* player = Player()) {
        player->OnForkAction.Remove(this, &DudeController::PlayWinAnimation);
        player->OnLoseAction.Remove(this, &DudeController::PlayLoseAnimation);
    }
    _player = nullptr;
}

void DudeController::Victory(bool isStage) {
    (void)isStage; // stages and single levels end the birds alike
    // The flag limits the stop to a loop that this companion started itself.
    if (IAudioService* audio = Services::Audio(); audio != nullptr && _birdsStarted) {
        audio->StopSource(BIRDS_SOURCE);
    }
}

// A missing audio service costs only the sound; the mood still changes.
void DudeController::PlayWinAnimation() {
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Happy);
    }
    PlayerController::PlayAnimationFromSet(WinAnimations, DudeAnimation.Get(), MOOD_TRACK);
}

void DudeController::PlayLoseAnimation() {
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Sad);
    }
    PlayerController::PlayAnimationFromSet(LoseAnimations, DudeAnimation.Get(), MOOD_TRACK);
}

void DudeController::Update() {
    if (!inited) {
        return;
    }
    FollowTarget();
    KeepColourAnimation();
}

void DudeController::FollowTarget() {
    if (!_target || !IKFollowPoint) {
        return;
    }
    const glm::vec3 own = GetTransform().Position();
    const glm::vec3 target = _target->GetTransform().Position();
    // The look height is clamped relative to the companion: at own height 2, a target at 40 gives
    // 27 and a target at -5 gives 2.
    const glm::vec3 look{target.x, own.y + std::clamp(target.y - own.y, 0.0f, MAX_LOOK_UP), target.z};
    IKFollowPoint->GetTransform().SetPosition(look);
    if (IKUpFollowPoint) {
        Transform& up = IKUpFollowPoint->GetTransform();
        const glm::vec3 kept = up.Position();
        up.SetPosition({look.x, kept.y, kept.z});
    }
}

// Called every frame, so the colour is set as soon as the skeleton is ready and put back if
// another animation takes the track. Comparing names first keeps a loop that is already playing
// from being restarted.
void DudeController::KeepColourAnimation() {
    SkeletonAnimation* animation = DudeAnimation.Get();
    if (animation == nullptr || !animation->IsReady() || animColorName.empty() ||
        animation->CurrentAnimation(COLOUR_TRACK) == animColorName) {
        return;
    }
    // A failed SetAnimation is tried again on the next frame, so the flag holds the warning to a
    // single one.
    if (!animation->SetAnimation(COLOUR_TRACK, animColorName, true) && !_missingColourLogged) {
        _missingColourLogged = true;
        Log::Warning("DudeController: skeleton on \"" + animation->GetGameObject().Path() +
                     "\" has no animation \"" + animColorName + "\"");
    }
}

REFLECT_COMPONENT(DudeController) {
    type.Field("animColorName", &DudeController::animColorName)
        .Field("IKFollowPoint", &DudeController::IKFollowPoint)
        .Field("IKUpFollowPoint", &DudeController::IKUpFollowPoint)
        .Field("DudeAnimation", &DudeController::DudeAnimation)
        .Field("IdleAnimations", &DudeController::IdleAnimations)
        .Field("WinAnimations", &DudeController::WinAnimations)
        .Field("LoseAnimations", &DudeController::LoseAnimations)
        .Operation("PlayWinAnimation", &DudeController::PlayWinAnimation)
        .Operation("PlayLoseAnimation", &DudeController::PlayLoseAnimation);
}
