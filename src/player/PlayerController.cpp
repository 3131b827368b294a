#include "player/PlayerController.h"

#include "frame/ChannelHooks.h"
#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/IGameCameras.h"
#include "frame/IGameService.h"
#include "frame/IRenderBoxes.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/BodyPartController.h"
#include "player/EyeController.h"
#include "player/HookObject.h"
#include "player/PlayerPointer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

using namespace Platform;

namespace {

/// Seconds of game time between death and the reported defeat.
constexpr float LOSE_DELAY = 1.5f;
/// Game seconds between preview emotes and between preview hops.
constexpr float SHOP_REPEAT_MIN = 10.0f;
constexpr float SHOP_REPEAT_MAX = 15.0f;
/// Game seconds before the first preview hop.
constexpr float SHOP_FIRST_JUMP_MIN = 4.0f;
constexpr float SHOP_FIRST_JUMP_MAX = 10.0f;
/// Fallback layer of the body parts while the layer list does not name it.
constexpr int DEFAULT_PLAYER_BODY_LAYER = 8;

GameSettings& Settings() {
    return Configs::Game.Get();
}

const RemoteConfigData& Remote() {
    return Configs::Remote.Get().Data;
}

void Haptic(FeedbackHapticTypes type) {
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(type);
    }
}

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
float DistanceSquared(glm::vec3 a, glm::vec3 b) {
    return glm::dot(a - b, a - b);
}

/// A rotation about world z only whose x axis points along the direction as seen in the xy plane.
glm::quat RollTowards(glm::vec3 direction) {
    if (LengthSquared(glm::vec2(direction)) < 1e-12f) {
        return glm::quat(1, 0, 0, 0);
    }
    return glm::angleAxis(std::atan2(direction.y, direction.x), glm::vec3(0, 0, 1));
}

} // namespace

void PlayerController::Awake() {
    Instance = this;
    if (Rigidbody* centre = Part(CENTER_PART)) {
        _lastFrameRotation = centre->GetTransform().LocalRotation().z;
    }
    _defaultScale = GetTransform().LocalScale();
    if (Rigidbody* first = Part(0)) {
        _defaultMass = first->Mass;
    }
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
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PlayerController::Init() {
    _forkTransform = GameObject::FindWithTag(FORK_TAG);
    PlayAnimationFromSet(MouthIdleAnimations, MouthAnimation.Get());
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->target = _forkTransform;
        }
    }
    Time::SetTimeScale(1.8f);
    Time::SetFixedDeltaTime(0.02f);
    if (IGameCameras* cameras = Services::Cameras()) {
        cameras->InitPlayer(GetBodyCenter());
    }
    SetFaceActive(Norvo::Storage::Storage::Data().ShowFaces);
    ApplySize(CurrentSizeType, true, false);
    OnInit();
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Invoke(this, GetBodyCenter());
    }
}

void PlayerController::OnInit() {
    SubscribeTouches();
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
    _touchesSubscribed = false;
    if (IGameService* game = Services::Game()) {
        game->ScreenTouchStarted().Remove(this, &PlayerController::StartSwipeMovement);
        game->ScreenTouchHold().Remove(this, &PlayerController::HoldSwipeMovement);
        game->ScreenTouchEnded().Remove(this, &PlayerController::EndSwipeMovement);
    }
}

void PlayerController::StartSwipeMovement() {
    if (_isDead || _stickedOnFork) {
        _closestBodyPartIndex = -1;
        return;
    }
    if (IGameService* game = Services::Game()) {
        game->SausageSwiped().Invoke();
    }
    _swipeSpeed = 0.0f;
    _startSwipePosition = PlayerPointer::InScreenWidths();
    _lastSwipePosition = _startSwipePosition;
    const auto world = PlayerPointer::ToWorld(PlayerPointer::Current().Position);
    _closestBodyPartIndex = world ? FindClosestToTouchBodyPart(*world) : -1;
}

void PlayerController::HoldSwipeMovement() {
    if (!Remote().HoldControl || _closestBodyPartIndex == -1) {
        return;
    }
    const glm::vec3 p = PlayerPointer::InScreenWidths();
    const float frameTime = Time::DeltaTime();
    // A stopped clock measures no speed rather than an infinite one.
    _swipeSpeed = frameTime > 0.0f ? glm::length(p - _lastSwipePosition) / frameTime : 0.0f;
    if (p != _lastSwipePosition) {
        _swipeDirection = glm::normalize(p - _lastSwipePosition);
        _lastSwipePosition = p;
    }
    ReleaseHook({_swipeDirection.x, _swipeDirection.y});
    Move(_swipeSpeed * frameTime, glm::vec2(_swipeDirection), _closestBodyPartIndex, false);
}

void PlayerController::EndSwipeMovement() {
    if (_closestBodyPartIndex == -1) {
        return;
    }
    const GameSettings& settings = Settings();
    const glm::vec3 p = PlayerPointer::InScreenWidths();
    const float distance = glm::length(p - _startSwipePosition);
    if (!Remote().HoldControl) {
        if (distance > 0.0f) {
            _swipeDirection = glm::normalize(p - _startSwipePosition);
        }
    } else if (_swipeSpeed < 0.05f) {
        return;
    }
    if (distance / settings.MaxSwipeDistance < settings.DeadZone) {
        return;
    }
    ReleaseHook({_swipeDirection.x, _swipeDirection.y});
    Move(distance / settings.MaxSwipeDistance, glm::vec2(_swipeDirection), _closestBodyPartIndex, true);
    _closestBodyPartIndex = -1;
    Swipe();
}

void PlayerController::Swipe() {
    PlayFX(Settings().Audio_Swipe);
    if (IGameService* game = Services::Game()) {
        game->SausageSwiped().Invoke();
    }
}

bool PlayerController::Move(float magnitude, glm::vec2 direction, int closestBodyPartIndex,
                            bool zeroVelocity) {
    const int count = PartCount();
    const float timeScale = std::clamp(Time::TimeScale(), 0.0f, 1.0f);
    // A stopped clock pushes nothing instead of dividing by zero.
    if (timeScale <= 0.0f || closestBodyPartIndex < 0 || closestBodyPartIndex >= count) {
        return true;
    }
    const GameSettings& settings = Settings();
    const float t = std::min(_rotationDelta / settings.MaxFrameRotationValue, 1.0f);
    std::vector<float> weights(static_cast<size_t>(count), 0.0f);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const auto d = static_cast<size_t>(std::abs(i - closestBodyPartIndex));
        assert(d < settings.NoRotationWeights.size() && d < settings.MaxRotationWeights.size() &&
               "the weight tables must cover every part of the body");
        const float still = d < settings.NoRotationWeights.size() ? settings.NoRotationWeights[d] : 0.0f;
        const float turning = d < settings.MaxRotationWeights.size() ? settings.MaxRotationWeights[d] : 0.0f;
        weights[static_cast<size_t>(i)] = still + (turning - still) * t;
        sum += weights[static_cast<size_t>(i)];
    }
    if (sum <= 0.0f) {
        return true;
    }
    const float m = std::min(magnitude, 1.0f);
    float k = 1.0f;
    if (!SausageSizeChangedByDebug && _defaultMass > 0.0f) {
        if (Rigidbody* centre = Part(std::min(CENTER_PART, count - 1))) {
            k = 4.0f - 3.0f * (centre->Mass / _defaultMass);
        }
    }
    for (int i = 0; i < count; ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        if (zeroVelocity) {
            part->SetVelocity(glm::vec3(0.0f));
        }
        const float share = weights[static_cast<size_t>(i)] / sum;
        part->AddForce(glm::vec3(direction, 0.0f) * m * settings.MaxForcePower * share / timeScale / k);
    }
    _isMoving = true;
    _lastHitSoundTime = Time::GameTime();
    return true;
}

bool PlayerController::Move(float magnitude, glm::vec3 point, glm::vec2 direction) {
    return Move(magnitude, direction, FindClosestToTouchBodyPart(point), true);
}

int PlayerController::FindClosestToTouchBodyPart(glm::vec3 point) const {
    int closest = -1;
    float best = 0.0f;
    for (int i = 0; i < PartCount(); ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        const float distance = DistanceSquared(part->GetTransform().Position(), point);
        if (closest == -1 || distance < best) {
            closest = i;
            best = distance;
        }
    }
    return closest;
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
        item.SetParent(centre);
        item.SetLocalPosition(glm::vec3(0.0f));
    }
}

void PlayerController::FixedUpdate() {
    if (!_inited) {
        return;
    }
    if (_isMoving) {
        glm::vec3 v(0.0f);
        for (int i = 0; i < PartCount(); ++i) {
            if (Rigidbody* part = Part(i)) {
                v += part->Velocity();
            }
        }
        if (LengthSquared(glm::vec2(v)) > 0.0f) {
            _direction = glm::normalize(glm::vec2(v));
        }
        _magnitude = glm::length(v);
    }
    if (Rigidbody* centre = Part(CENTER_PART)) {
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
    DrivePupils();
    if (_isDead || _stickedOnFork) {
        return;
    }
    DetectStuck();
}

void PlayerController::DrivePupils() {
    // Speed 70 m/s opens the pupils fully.
    const float goal = _magnitude * 100.0f / 70.0f;
    const float t = std::clamp(Time::DeltaTime() * 15.0f, 0.0f, 1.0f);
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->pupilSize += (goal - eye->pupilSize) * t;
        }
    }
}

void PlayerController::SetFaceActive(bool active) {
    if (EyeLeft) {
        _eyeLeftObject = &EyeLeft->GetGameObject();
    }
    if (EyeRight) {
        _eyeRightObject = &EyeRight->GetGameObject();
    }
    for (GameObject* part : {_eyeLeftObject.Get(), _eyeRightObject.Get(), Mouth.Get()}) {
        if (part != nullptr) {
            part->SetActive(active);
        }
    }
}

void PlayerController::ChangeEmote(bool happy) {
    PlayAnimationFromSet(happy ? MouthWinAnimations : MouthIdleAnimations, MouthAnimation.Get());
}

void PlayerController::PlayAnimationFromSet(const std::vector<std::string>& set, SkeletonAnimation* player,
                                            int track) {
    if (player == nullptr || !player->IsReady() || set.empty()) {
        return;
    }
    player->SetAnimation(track, set[static_cast<size_t>(Random::Range(0, static_cast<int>(set.size())))],
                         true);
}

void PlayerController::InitForShop(GameObject* eyeTarget, bool randomiseEmotes, bool jumps) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->target = eyeTarget;
        }
    }
    // A preview set up again must not run two chains of each behaviour.
    CancelInvoke("ChangeEmotesInShop");
    CancelInvoke("JumpInShop");
    if (randomiseEmotes) {
        ChangeEmotesInShop();
    }
    SetFaceActive(Norvo::Storage::Storage::Data().ShowFaces);
    if (jumps) {
        Invoke("JumpInShop", Random::Range(SHOP_FIRST_JUMP_MIN, SHOP_FIRST_JUMP_MAX));
    }
}

void PlayerController::ChangeEmotesInShop() {
    ChangeEmote(happyFace);
    happyFace = !happyFace;
    Invoke("ChangeEmotesInShop", Random::Range(SHOP_REPEAT_MIN, SHOP_REPEAT_MAX));
}

void PlayerController::JumpInShop() {
    const IShopRenderBox* box = Services::ShopRenderBox();
    const Rigidbody* centre = Part(CENTER_PART);
    if (box != nullptr && centre != nullptr) {
        glm::vec3 toPoint = box->Point() - centre->Position();
        toPoint.z = 0.0f;
        // Already on the point: there is no way to hop toward it.
        if (glm::dot(toPoint, toPoint) > 1e-12f) {
            const glm::vec2 direction = glm::normalize(glm::vec2(toPoint));
            const float strength = Random::Range(1.3f, 2.0f);
            Move(Settings().MaxSwipeDistance / strength, direction, Random::Range(1, 4), true);
        }
    }
    Invoke("JumpInShop", Random::Range(SHOP_REPEAT_MIN, SHOP_REPEAT_MAX));
}

void PlayerController::SetLookToCenter(bool lookToCenter) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->LookToCenter = lookToCenter;
        }
    }
}

float PlayerController::PupilsSize() const {
    float sum = 0.0f;
    int count = 0;
    for (const EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            sum += eye->pupilSize;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : _frozenPupilsSize;
}

void PlayerController::SetPupilsSize(float size) {
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            eye->pupilSize = size;
        }
    }
}

void PlayerController::FreezeEyes() {
    _frozenPupilsSize = PupilsSize();
    for (EyeController* eye : {EyeLeft.Get(), EyeRight.Get()}) {
        if (eye != nullptr) {
            Destroy(eye);
        }
    }
}

void PlayerController::DetectStuck() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (PartCount() < 2 || world == nullptr) {
        return;
    }
    bool blocked = false;
    for (int i = 0; i + 1 < PartCount(); ++i) {
        Rigidbody* from = Part(i);
        Rigidbody* to = Part(i + 1);
        if (from == nullptr || to == nullptr) {
            continue;
        }
        const glm::vec3 delta = to->Position() - from->Position();
        const float distance = glm::length(delta);
        if (distance <= 0.0f) {
            continue;
        }
        const auto hit =
            world->Raycast(from->Position(), delta / distance, distance, WorldMask(), QueryTriggers::Ignore);
        // The fork may pass between parts: that is how the body gets impaled.
        if (hit && hit->Collider != nullptr &&
            !hit->Collider->GetTransform().Root()->GetGameObject().CompareTag(FORK_TAG)) {
            blocked = true;
            if (DebugDepenetration) {
                Log::Info("Wedged between parts " + std::to_string(i) + " and " + std::to_string(i + 1) +
                          " by " + hit->Collider->GetGameObject().Path());
            }
        }
    }
    Stuck.SetValue(blocked);
}

void PlayerController::OnStuck(bool stuck) {
    for (const auto& collider : BodyColliders) {
        if (collider) {
            collider->SetEnabled(!stuck);
        }
    }
    if (DepenetrationCapsule) {
        DepenetrationCapsule->SetEnabled(stuck);
    }
}

std::uint32_t PlayerController::WorldMask() const {
    int layer = Layers::NameToLayer(PLAYER_BODY_LAYER);
    if (layer < 0) {
        layer = DEFAULT_PLAYER_BODY_LAYER;
    }
    return ~(1u << static_cast<unsigned>(layer));
}

void PlayerController::PlayFX(const AudioServiceData& data) const {
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(data);
    }
}

void PlayerController::PlayHitSound(float magn) {
    const GameSettings& settings = Settings();
    if (Time::GameTime() - _lastHitSoundTime < settings.TimeBetweenSounds) {
        return;
    }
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

void PlayerController::ApplySize(SizeType type, bool dontPushUp, bool dontChangeCamera) {
    CurrentSizeType = type;
    SetSize(type, dontPushUp, false);
    if (IGameCameras* cameras = Services::Cameras(); cameras != nullptr && !dontChangeCamera) {
        cameras->SetCameraActive(type != SizeType::Default ? GameCamera::SmallSausage : GameCamera::Default);
    }
    OnSizeChanged.Invoke(type);
}

void PlayerController::SetSize(SizeType type, bool init, bool dontPushUp) {
    const float multiplier = type == SizeType::Default ? 1.0f : Settings().ReduceSize;
    SetSize(multiplier, init, dontPushUp);
}

void PlayerController::SetSize(float multiplier, bool init, bool dontPushUp) {
    Transform& root = GetTransform();
    if (!init) {
        for (int i = 0; i < PartCount(); ++i) {
            if (Rigidbody* part = Part(i)) {
                part->GetTransform().SetParent(root.Parent());
            }
        }
        if (Rigidbody* centre = Part(CENTER_PART)) {
            root.SetPosition(centre->GetTransform().Position());
        }
        if (Rigidbody* first = Part(0)) {
            // The body lies along the root's x axis again, turned only within the play plane.
            root.SetRotation(RollTowards(root.Position() - first->GetTransform().Position()));
        }
    }
    for (int i = 0; i < PartCount(); ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        if (!init) {
            part->GetTransform().SetParent(&root);
            part->GetTransform().SetLocalPosition(_partsLocalPositions[static_cast<size_t>(i)]);
            part->GetTransform().SetLocalRotation(_partsLocalRotations[static_cast<size_t>(i)]);
        }
        if (!SausageSizeChangedByDebug) {
            part->Mass = _defaultMass * multiplier;
        }
        part->SetVelocity(part->Velocity() * 0.5f);
        part->SetAngularVelocity(part->AngularVelocity() * 0.5f);
    }
    if (!init && !dontPushUp) {
        root.Translate({0.0f, 1.0f, 0.0f});
    }
    const auto joints = GetGameObject().GetComponentsInChildren<CharacterJoint>(true);
    for (CharacterJoint* joint : joints) {
        joint->AutoConfigureConnectedAnchor = false;
    }
    root.SetLocalScale(_defaultScale * multiplier);
    for (CharacterJoint* joint : joints) {
        joint->AutoConfigureConnectedAnchor = true;
    }
}

void PlayerController::AllPartsUp() {
    Rigidbody* centre = Part(CENTER_PART);
    if (centre == nullptr) {
        return;
    }
    const float dt = Time::DeltaTime();
    for (int i = 0; i < PartCount(); ++i) {
        Rigidbody* part = Part(i);
        if (part == nullptr) {
            continue;
        }
        Transform& at = part->GetTransform();
        const glm::vec3 middle = centre->GetTransform().LocalPosition();
        const glm::vec3 target(middle.x + static_cast<float>(i - CENTER_PART), middle.y,
                               at.LocalPosition().z);
        at.SetLocalPosition(glm::mix(at.LocalPosition(), target, std::clamp(dt * 25.0f, 0.0f, 1.0f)));
        Move(0.15f, glm::vec2(0.0f, 1.0f), FindClosestToTouchBodyPart(centre->GetTransform().Position()),
             true);
        Transform& middleAt = centre->GetTransform();
        middleAt.SetLocalPosition(
            glm::mix(middleAt.LocalPosition(), middleAt.Up(), std::clamp(dt * 0.15f, 0.0f, 1.0f)));
    }
}

glm::vec3 PlayerController::Position() const {
    const Transform* centre = GetBodyCenter();
    return centre != nullptr ? centre->Position() : GetTransform().Position();
}

Transform* PlayerController::GetBodyCenter() const {
    Rigidbody* centre = Part(CENTER_PART);
    return centre != nullptr ? &centre->GetTransform() : nullptr;
}

Rigidbody* PlayerController::Part(int index) const {
    if (index < 0 || index >= PartCount()) {
        return nullptr;
    }
    return BodyParts[static_cast<size_t>(index)].Get();
}

// Forks, hooks and death.

void PlayerController::StickBodyPartOnFork(Collider& part, Collider& forkCollider, glm::vec3 down) {
    if (onFork) {
        return;
    }
    if (_hook) {
        if (HookObject* hook = _hookObject.Get()) {
            if (Collider* held = _hookPart.Get()) {
                Hook(*held, *hook, false);
            }
            hook->DisconnectPlayer({0.0f, 0.0f});
        }
        _hookObject = nullptr;
    }
    ForkHook(part, forkCollider);
    StartRoutine(StickSlide(part.AttachedRigidbody(), down));
    onFork = true;
    _stickedOnFork = true;
    OnForkAction.Invoke();
    Haptic(FeedbackHapticTypes::HeavyImpact);
    for (int i = 0; i < PartCount(); ++i) {
        if (Rigidbody* body = Part(i)) {
            body->Constraints = body->Constraints & ~RigidbodyConstraints::FreezeRotation;
        }
    }
    FreezeEyes();
}

Routine PlayerController::StickSlide(Ref<Rigidbody> body, glm::vec3 down) {
    ChangeEmote(true);
    if (!body) {
        co_return;
    }
    const GameSettings& settings = Settings();
    const float size = CurrentSizeType == SizeType::Default ? 1.0f : settings.ReduceSize;
    const glm::vec3 from = body->Position();
    const glm::vec3 to = from + down * settings.SausageStickDisance * size;
    const float duration = settings.SausageStickTime;
    float clock = 0.0f;
    while (clock < duration && body) {
        co_await WaitForFixedUpdate();
        if (!body) {
            co_return;
        }
        clock = std::min(clock + Time::FixedDeltaTime(), duration);
        body->SetPosition(glm::mix(from, to, duration > 0.0f ? clock / duration : 1.0f));
    }
}

void PlayerController::ForkHook(Collider& part, Collider& hookCollider) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->IgnoreCollision(part, hookCollider);
    }
    if (Rigidbody* body = part.AttachedRigidbody()) {
        body->Detection = CollisionDetection::Discrete;
        body->IsKinematic = true;
    }
}

bool PlayerController::StickBodyPartOnHook(Collider& part, HookObject& hookObject) {
    if (_hook) {
        return false;
    }
    if (Time::RealtimeSinceStartup() - _hookReleaseTime < DEAD_ZONE_HOOK_TIME) {
        return false;
    }
    _hook = true;
    Hook(part, hookObject, true);
    _hookObject = &hookObject;
    _hookPart = &part;
    return true;
}

void PlayerController::Hook(Collider& part, HookObject& hookObject, bool active) {
    if (!hookObject.FreezePlayer() || (_hookObject && active)) {
        return;
    }
    if (Rigidbody* body = part.AttachedRigidbody()) {
        body->IsKinematic = active;
    }
}

void PlayerController::ReleaseHook(glm::vec2 direction) {
    if (!_hook) {
        return;
    }
    if (HookObject* hook = _hookObject.Get()) {
        if (Collider* held = _hookPart.Get()) {
            Hook(*held, *hook, false);
        }
        hook->DisconnectPlayer(direction);
    }
    _hookObject = nullptr;
    _hookPart = nullptr;
    _hookReleaseTime = Time::RealtimeSinceStartup();
    _hook = false;
}

void PlayerController::KillPlayer(glm::vec3 force, Rigidbody* nearRigidbody) {
    if (!_inited) {
        return;
    }
    if (Remote().ForceInsteadDeath) {
        if (nearRigidbody != nullptr) {
            nearRigidbody->AddForce(force, ForceMode::Impulse);
        }
        return;
    }
    if (_isDead) {
        return;
    }
    _isDead = true;
    OnLoseAction.Invoke();
    Invoke("LoseGame", LOSE_DELAY);
    const GameSettings& settings = Settings();
    if (settings.sausageBoomEnabled) {
        const glm::vec3 at = Position();
        if (!settings.sausageBoomTemplate.Empty()) {
            const Transform* centre = GetBodyCenter();
            const float roll = centre != nullptr ? centre->EulerAngles().z : 0.0f;
            auto boom = Templates::Instantiate(settings.sausageBoomTemplate.Name);
            if (boom) {
                Transform& pieces = boom.Value()->GetTransform();
                const glm::vec3 own = pieces.EulerAngles();
                pieces.SetPosition(at);
                pieces.SetEulerAngles({own.x, own.y, roll});
            } else {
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

void PlayerController::LoseGame() {
    if (_stickedOnFork) {
        return;
    }
    IGameService* game = Services::Game();
    if (game != nullptr) {
        game->Defeat();
    }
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
