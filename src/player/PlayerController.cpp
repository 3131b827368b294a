/*
 * Runs the sausage's life in a level: set-up, touch subscription, per-frame checks, hit feedback,
 * death and defeat. Awake records the rest pose, scale and mass; Init then finds the fork and the
 * bounds, applies the size and announces the player. The update methods and KillPlayer do nothing
 * until Init has set _inited. FixedUpdate derives direction and magnitude from the parts' summed
 * velocity, while Update drives the pupils and tests the bounds. Leaving the bounds or a deadly
 * contact leads to Die, which schedules LoseGame after a delay.
 */
#include "player/PlayerController.h"

#include "frame/ChannelHooks.h"
#include "frame/IAudioService.h"
#include "frame/IGameCameras.h"
#include "frame/IGameService.h"
#include "persistence/Storage.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/BodyPartController.h"
#include "player/EyeController.h"
#include "player/LevelBounds.h"
#include "player/PlayerShared.h"
#include "visuals/VFX.h"

using namespace Platform;
using namespace PlayerShared;

namespace {

/// Seconds of game time between death and the reported defeat.
constexpr float LOSE_DELAY = 1.5f;

void HapticLimited(FeedbackHapticTypes type) {
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->HapticLimited(type);
    }
}

void Shake(float duration, float amplitude, float frequency) {
    if (IGameService* game = Services::Game()) {
        game->ScreenShake().Invoke(duration, amplitude, frequency);
    }
}

float LengthSquared(glm::vec2 v) {
    return glm::dot(v, v);
}

} // namespace

void PlayerController::Awake() {
    Instance = this;
    if (Rigidbody* centre = Part(CENTER_PART)) {
        // Seeds the comparison in FixedUpdate, so the first rotation delta is not measured from
        // zero.
        _lastFrameRotation = centre->GetTransform().LocalRotation().z;
    }
    _defaultScale = GetTransform().LocalScale();
    if (Rigidbody* first = Part(0)) {
        _defaultMass = first->Mass;
    }
    // An empty slot still gets a zero position and an identity rotation, so index i means the same
    // part here as in BodyParts.
    for (const auto& part : BodyParts) {
        _partsLocalPositions.push_back(part ? part->GetTransform().LocalPosition() : glm::vec3(0.0f));
        _partsLocalRotations.push_back(part ? part->GetTransform().LocalRotation() : glm::quat(1, 0, 0, 0));
    }
    Stuck.AddUpdatedListener([this](const bool& stuck) { OnStuck(stuck); });
    // The eye components go on the fork; their objects must stay reachable for hiding the face.
    if (EyeLeft) {
        _eyeLeftObject = &EyeLeft->GetGameObject();
    }
    if (EyeRight) {
        _eyeRightObject = &EyeRight->GetGameObject();
    }
}

void PlayerController::Start() {
    for (Rigidbody* body : GetGameObject().GetComponentsInChildren<Rigidbody>(true)) {
        _allBodies.emplace_back(body);
    }
}

void PlayerController::OnEnable() {
    // A player hidden and shown again during play keeps answering touches.
    if (_inited) {
        SubscribeTouches();
    }
}

void PlayerController::OnDisable() {
    UnsubscribeTouches();
}

void PlayerController::OnDestroy() {
    UnsubscribeTouches();
    // A newer player may have taken over Instance in its own Awake; clearing it then would lose
    // the live one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PlayerController::Init() {
    // Found before the eyes are set up below, because they take it as their target.
    _forkTransform = GameObject::FindWithTag(FORK_TAG);
    if (Engine* engine = Engine::Current()) {
        _bounds = engine->Scenes().FindObjectOfType<LevelBounds>();
    }
    PlayAnimationFromSet(MouthIdleAnimations, MouthAnimation.Get());
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->target = _forkTransform;
        }
    }
    // Game time now runs 1.8 times as fast as real time, so the 1.5 s of LOSE_DELAY pass in about
    // 0.83 real seconds.
    Time::SetTimeScale(1.8f);
    Time::SetFixedDeltaTime(0.02f);
    if (IGameCameras* cameras = Services::Cameras()) {
        cameras->InitPlayer(GetBodyCenter());
    }
    SetFaceActive(Norvo::Storage::Storage::Data().ShowFaces);
    ApplySize(CurrentSizeType, true, false);
    // Must come before the announcement below, so that its listeners find a player whose IsInited
    // is already true.
    OnInit();
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Invoke(this, GetBodyCenter());
    }
}

void PlayerController::OnInit() {
    SubscribeTouches();
    // Init can run again on the same player; this guard keeps the hit listener from being added to
    // a part twice. The touches have a guard of their own.
    if (!_inited) {
        for (const auto& part : BodyParts) {
            if (auto* controller = part ? part->GetComponent<BodyPartController>() : nullptr) {
                controller->PartCollisionHappened.Add(this, &PlayerController::PlayHitSound);
            }
        }
    }
    _inited = true;
}

void PlayerController::SubscribeTouches() {
    IGameService* game = Services::Game();
    // Both Init and OnEnable come here, and the flag keeps a touch from reaching its handler
    // twice. Without a game service the flag stays false, so a later call can still subscribe.
    if (_touchesSubscribed || game == nullptr) {
        return;
    }
    game->ScreenTouchStarted().Add(this, &PlayerController::StartSwipeMovement);
    game->ScreenTouchHold().Add(this, &PlayerController::HoldSwipeMovement);
    game->ScreenTouchEnded().Add(this, &PlayerController::EndSwipeMovement);
    _touchesSubscribed = true;
}

void PlayerController::UnsubscribeTouches() {
    if (!_touchesSubscribed) {
        return;
    }
    // Cleared even when the game service is gone, so that the next OnEnable can subscribe afresh.
    _touchesSubscribed = false;
    if (IGameService* game = Services::Game()) {
        game->ScreenTouchStarted().Remove(this, &PlayerController::StartSwipeMovement);
        game->ScreenTouchHold().Remove(this, &PlayerController::HoldSwipeMovement);
        game->ScreenTouchEnded().Remove(this, &PlayerController::EndSwipeMovement);
    }
}

void PlayerController::AddForce(glm::vec3 force) {
    for (int i = 0; i < PartCount(); ++i) {
        if (Rigidbody* part = Part(i)) {
            part->AddForce(force);
        }
    }
}

void PlayerController::SetGravityActive(bool active) {
    for (int i = 0; i < PartCount(); ++i) {
        if (Rigidbody* part = Part(i)) {
            part->UseGravity = active;
        }
    }
}

void PlayerController::AddToBone(Transform& item) {
    if (Transform* centre = GetBodyCenter()) {
        // Parent first: the zero position set next is then relative to the centre part and not to
        // the old parent.
        item.SetParent(centre);
        item.SetLocalPosition(glm::vec3(0.0f));
    }
}

void PlayerController::FixedUpdate() {
    if (!_inited) {
        return;
    }
    if (_isMoving) {
        // A sum, not a mean: five parts moving at 2 m/s along x give a magnitude of 10. The
        // magnitude includes z, while the direction uses x and y alone.
        glm::vec3 v(0.0f);
        for (int i = 0; i < PartCount(); ++i) {
            if (Rigidbody* part = Part(i)) {
                v += part->Velocity();
            }
        }
        // Normalising a zero vector would give NaN, so a body at rest keeps its last direction.
        if (LengthSquared(glm::vec2(v)) > 0.0f) {
            _direction = glm::normalize(glm::vec2(v));
        }
        _magnitude = glm::length(v);
    }
    if (Rigidbody* centre = Part(CENTER_PART)) {
        // This is the quaternion's z component, not an angle: a quarter turn about z from no
        // rotation changes it by about 0.707.
        const float z = centre->GetTransform().LocalRotation().z;
        _rotationDelta = std::abs(_lastFrameRotation - z);
        _lastFrameRotation = z;
    }
}

void PlayerController::Update() {
    if (!_inited) {
        return;
    }
    if (Rigidbody* centre = Part(CENTER_PART);
        centre != nullptr && glm::length(centre->Velocity()) > Settings().MinMovingVelocity) {
        _isMoving = true;
    }
    // Runs before the check below, so the pupils are still driven after death and on the fork.
    DrivePupils();
    if (_isDead || _stickedOnFork) {
        return;
    }
    // A sausage off the table can never come back, so it loses even where hazards only knock.
    if (!InsideBounds()) {
        Die();
        return;
    }
    DetectStuck();
}

void PlayerController::PlayFX(const AudioServiceData& data) const {
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(data);
    }
}

void PlayerController::PlayHitSound(float magn) {
    const GameSettings& settings = Settings();
    // The parts share one clock, so several of them landing together make one sound. The first hit
    // wins: a harder one within the interval is dropped.
    if (Time::GameTime() - _lastHitSoundTime < settings.TimeBetweenSounds) {
        return;
    }
    // Tested from the highest threshold down. With thresholds of 8 and 3, a hit at 5 plays the
    // medium sound and shakes at amplitude 0.5; a hit at 2 gets the soft sound without shake or
    // haptic.
    if (magn >= settings.PartMagnitudeForHighSound) {
        PlayFX(settings.Audio_Sausage_HardHit);
        Shake(0.2f, 1.0f, 10.0f);
        HapticLimited(FeedbackHapticTypes::MediumImpact);
    } else if (magn >= settings.PartMagnitudeForMiddleSound) {
        PlayFX(settings.Audio_Sausage_MediumHit);
        Shake(0.2f, 0.5f, 10.0f);
        HapticLimited(FeedbackHapticTypes::LightImpact);
    } else {
        PlayFX(settings.Audio_Sausage_SoftHit);
    }
    _lastHitSoundTime = Time::GameTime();
}

glm::vec3 PlayerController::Position() const {
    const Transform* centre = GetBodyCenter();
    return centre != nullptr ? centre->Position() : GetTransform().Position();
}

Transform* PlayerController::GetBodyCenter() const {
    Rigidbody* centre = Part(CENTER_PART);
    return centre != nullptr ? &centre->GetTransform() : nullptr;
}

// Gives null both for an index out of range and for an empty slot, so callers need only test the
// pointer.
Rigidbody* PlayerController::Part(int index) const {
    if (index < 0 || index >= PartCount()) {
        return nullptr;
    }
    return BodyParts[static_cast<size_t>(index)].Get();
}

void PlayerController::KillPlayer(glm::vec3 force, Rigidbody* nearRigidbody) {
    if (!_inited) {
        return;
    }
    // With the switch on, a null body means that nothing happens at all. Leaving the bounds still
    // kills, because Update calls Die directly.
    if (Remote().ForceInsteadDeath) {
        if (nearRigidbody != nullptr) {
            nearRigidbody->AddForce(force, ForceMode::Impulse);
        }
        return;
    }
    Die();
}

void PlayerController::Die() {
    // Several deadly contacts can arrive close together; only the first one raises the event and
    // schedules a defeat.
    if (_isDead) {
        return;
    }
    _isDead = true;
    OnLoseAction.Invoke();
    // Scheduled by name, the same string under which LoseGame is registered below, so keep the two
    // in step.
    Invoke("LoseGame", LOSE_DELAY);
    VFX::DeathSplat(Position());
    const GameSettings& settings = Settings();
    if (settings.sausageBoomEnabled) {
        const glm::vec3 at = Position();
        if (!settings.sausageBoomTemplate.Empty()) {
            const Transform* centre = GetBodyCenter();
            const float roll = centre != nullptr ? centre->EulerAngles().z : 0.0f;
            auto boom = Templates::Instantiate(settings.sausageBoomTemplate.Name);
            if (boom) {
                Transform& pieces = boom.Value()->GetTransform();
                // The pieces keep the template's own x and y angles and take only the roll from
                // the body: a template at (90, 0, 0) and a body rolled by 30 give (90, 0, 30).
                const glm::vec3 own = pieces.EulerAngles();
                pieces.SetPosition(at);
                pieces.SetEulerAngles({own.x, own.y, roll});
            } else {
                // A failed effect is only logged; the defeat is already scheduled and the death
                // goes on.
                Log::Error(boom.Error());
            }
        }
        if (!settings.sausageBoomEffectTemplate.Empty()) {
            if (auto effect = Templates::Instantiate(settings.sausageBoomEffectTemplate.Name, at,
                                                     glm::quat(1, 0, 0, 0));
                !effect) {
                Log::Error(effect.Error());
            }
        }
        // The delayed defeat belongs to this component and runs while it is hidden.
        GetGameObject().SetActive(false);
    }
    Haptic(FeedbackHapticTypes::HeavyImpact);
}

bool PlayerController::InsideBounds() const {
    const glm::vec3 at = Position();
    if (const LevelBounds* bounds = _bounds.Get()) {
        return bounds->Contains(at);
    }
    // With the default box a centre at y = -3.5 is still inside and one at -3.6 is out.
    return LevelBounds::Contains(at, LevelBounds::DEFAULT_MIN, LevelBounds::DEFAULT_MAX);
}

void PlayerController::LoseGame() {
    // Being impaled during the delay outweighs the death: no defeat is reported and the advert
    // count stays as it was.
    if (_stickedOnFork) {
        return;
    }
    IGameService* game = Services::Game();
    if (game != nullptr) {
        game->Defeat();
    }
    // The counter is static, so it carries over from one player object to the next. The first
    // defeat makes it 1; the second makes it 2, requests the advert and starts again from 0.
    if (++DefeatsSinceAdvert >= 2) {
        ChannelHooks::CallCreateAd("level_fail", game != nullptr ? game->Level() : 0);
        DefeatsSinceAdvert = 0;
    }
}

REFLECT_COMPONENT(PlayerController) {
    type.Field("CurrentSizeType", &PlayerController::CurrentSizeType)
        .Field("BodyParts", &PlayerController::BodyParts)
        .Field("BodyColliders", &PlayerController::BodyColliders)
        .Field("DepenetrationCapsule", &PlayerController::DepenetrationCapsule)
        .Field("DebugDepenetration", &PlayerController::DebugDepenetration)
        .Field("happyFace", &PlayerController::happyFace)
        .Field("EyeLeft", &PlayerController::EyeLeft)
        .Field("EyeRight", &PlayerController::EyeRight)
        .Field("Mouth", &PlayerController::Mouth)
        .Field("MouthAnimation", &PlayerController::MouthAnimation)
        .Field("MouthIdleAnimations", &PlayerController::MouthIdleAnimations)
        .Field("MouthWinAnimations", &PlayerController::MouthWinAnimations)
        .Field("MouthLoseAnimations", &PlayerController::MouthLoseAnimations)
        .Operation("Init", &PlayerController::Init)
        .Operation("AllPartsUp", &PlayerController::AllPartsUp)
        .Operation("LoseGame", &PlayerController::LoseGame)
        .Operation("SetGravityActive", &PlayerController::SetGravityActive)
        .Operation("SetFaceActive", &PlayerController::SetFaceActive)
        .Operation("ChangeEmote", &PlayerController::ChangeEmote)
        .Operation("ChangeEmotesInShop", &PlayerController::ChangeEmotesInShop)
        .Operation("JumpInShop", &PlayerController::JumpInShop);
}
