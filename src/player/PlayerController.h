#pragma once

#include "frame/Multicast.h"
#include "frame/Observable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "player/SizeType.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace Platform {
class Collider;
class Rigidbody;
class SkeletonAnimation;
class Transform;
} // namespace Platform
class EyeController;
class HookObject;
class LevelBounds;

/// The sausage: a chain of rigid body parts on joints that swipes push, forks impale and hazards kill.
class PlayerController final : public Platform::Component {
public:
    /// Real seconds after a hook lets go during which no hook can catch the body.
    static constexpr float DEAD_ZONE_HOOK_TIME = 0.1f;
    static constexpr const char* FORK_TAG = "Fork";
    /// Layer of the body parts; wedge rays ignore it.
    static constexpr const char* PLAYER_BODY_LAYER = "PlayerBody";
    /// Index of the centre part: the player's position, the camera target.
    static constexpr int CENTER_PART = 2;

    /// The most recently created controller (the playing one during a level); null once it is destroyed.
    static inline PlayerController* Instance = nullptr;
    /// While set (debug console), swipes ignore the body's mass and size changes keep masses.
    static inline bool SausageSizeChangedByDebug = false;
    /// Defeats since the last interstitial advert request.
    static inline int DefeatsSinceAdvert = 0;

    SizeType CurrentSizeType = SizeType::Default; ///< Current body size; the level chooses the start.
    std::vector<Platform::Ref<Platform::Rigidbody>> BodyParts;    ///< The chain, in order along the body.
    std::vector<Platform::Ref<Platform::Collider>> BodyColliders; ///< Switched off while wedged.
    Platform::Ref<Platform::Collider> DepenetrationCapsule;       ///< Switched on only while wedged.
    bool DebugDepenetration = false; ///< Logs the wedge-test rays that are blocked.

    bool happyFace = true;                                     ///< The next shop emote is happy.
    Platform::Ref<EyeController> EyeLeft;                      ///< Destroyed when the body is impaled.
    Platform::Ref<EyeController> EyeRight;                     ///< Destroyed when the body is impaled.
    Platform::Ref<Platform::GameObject> Mouth;                 ///< Shown and hidden with the eyes.
    Platform::Ref<Platform::SkeletonAnimation> MouthAnimation; ///< Plays the mouth's emotes.
    std::vector<std::string> MouthIdleAnimations;              ///< Mouth animations while playing.
    std::vector<std::string> MouthWinAnimations;               ///< Happy mouth animations.
    std::vector<std::string> MouthLoseAnimations;              ///< Sad mouth animations.

    /// Raised after every size change.
    Multicast<SizeType> OnSizeChanged;
    /// Raised when a part sticks on the goal fork.
    Multicast<> OnForkAction;
    /// Raised when the player dies.
    Multicast<> OnLoseAction;
    /// True while the body is wedged in level geometry.
    Norvo::Utils::Observable<bool> Stuck{false};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    /// Prepares the player for play; the game service calls it when the level starts.
    void Init();

    /// Touch relays of the game service.
    void StartSwipeMovement();
    void HoldSwipeMovement();
    void EndSwipeMovement();

    /// Pushes the body as one swipe; the force is shared out along the chain by distance. Always true.
    bool Move(float magnitude, glm::vec2 direction, int closestBodyPartIndex, bool zeroVelocity);
    /// The same, acting on the part nearest to a world point and cancelling velocities first.
    bool Move(float magnitude, glm::vec3 point, glm::vec2 direction);
    /// Index of the part nearest to a world point (the lower index on a tie); -1 without parts.
    [[nodiscard]] int FindClosestToTouchBodyPart(glm::vec3 point) const;
    /// Adds the same continuous force to every part for the next physics step.
    void AddForce(glm::vec3 force);
    void SetGravityActive(bool active);
    /// Hangs an object on the centre part at its local origin.
    void AddToBone(Platform::Transform& item);

    /// Changes the body size; dontPushUp true keeps the pose, false re-poses and lifts the body.
    void ApplySize(SizeType type, bool dontPushUp, bool dontChangeCamera);
    void SetSize(SizeType type, bool init, bool dontPushUp);
    /// Scales the body and its masses by multiplier; unless init, first restores the rest pose.
    void SetSize(float multiplier, bool init, bool dontPushUp);
    /// Puts every part's body where its transform now is, at rest: after the body was carried by
    /// a jump of what holds it, so the joints do not fling the parts after it.
    void SettleWhereCarried();
    /// Straightens the body and lifts it (bound to a control; no game logic calls it).
    void AllPartsUp();
    /// Hit sound, shake and haptic for a collision at magn m/s.
    void PlayHitSound(float magn);

    /// Impales a part on the goal fork; it slides down along `down`.
    void StickBodyPartOnFork(Platform::Collider& part, Platform::Collider& forkCollider, glm::vec3 down);
    /// Pins a part: it passes through the hook collider, uses discrete detection and turns kinematic.
    void ForkHook(Platform::Collider& part, Platform::Collider& hookCollider);
    /// Asks to hang on a hook; false when the hook may not take the body.
    bool StickBodyPartOnHook(Platform::Collider& part, HookObject& hookObject);
    /// Forgets the hook if it is the one holding the body (it burst or went away), without a fling.
    void LetGoOfHook(const HookObject& hookObject);
    /// Freezes (active) or frees the part held by a freezing hook.
    void Hook(Platform::Collider& part, HookObject& hookObject, bool active);
    /// Kills the player, or with the remote switch on only knocks the hit part by force.
    void KillPlayer(glm::vec3 force, Platform::Rigidbody* nearRigidbody);
    /// Reports the defeat, unless the body got impaled meanwhile.
    void LoseGame();
    /// True while the centre part is inside the level's bounds (the default box without a LevelBounds).
    [[nodiscard]] bool InsideBounds() const;

    /// Shows or hides both eyes and the mouth, also after the eyes froze on the fork.
    void SetFaceActive(bool active);
    /// A random happy (win set) or idle mouth animation.
    void ChangeEmote(bool happy);
    /// Plays a random animation of the set on the track, looping, if the player exists and is ready.
    static void PlayAnimationFromSet(const std::vector<std::string>& set, Platform::SkeletonAnimation* player,
                                     int track = 0);
    /// Preview mode of the shop and the chest game: eyes on eyeTarget, optional emote changes and hops.
    void InitForShop(Platform::GameObject* eyeTarget, bool randomiseEmotes, bool jumps);
    /// Plays the next preview emote, alternating happy and idle, and comes back in 10..15 s.
    void ChangeEmotesInShop();
    /// Hops toward the preview box's point and comes back in 10..15 s.
    void JumpInShop();
    /// Makes both eyes look straight ahead (or free them again).
    void SetLookToCenter(bool lookToCenter);
    /// Mean pupil size of the eyes, 0..100; after the eyes froze, the size they froze at.
    [[nodiscard]] float PupilsSize() const;
    /// Sets both pupils' size, 0..100.
    void SetPupilsSize(float size);

    /// World position of the centre part.
    [[nodiscard]] glm::vec3 Position() const;
    /// Unit direction of the body's summed velocity.
    [[nodiscard]] glm::vec2 Direction() const { return _direction; }
    /// Length of the body's summed velocity (m/s).
    [[nodiscard]] float Magnitude() const { return _magnitude; }
    /// The centre part's placement, or null.
    [[nodiscard]] Platform::Transform* GetBodyCenter() const;
    /// Every body under the root, collected when the component started.
    [[nodiscard]] const std::vector<Platform::Ref<Platform::Rigidbody>>& AllBodies() const {
        return _allBodies;
    }

    [[nodiscard]] bool IsInited() const { return _inited; }
    [[nodiscard]] bool IsDead() const { return _isDead; }
    [[nodiscard]] bool IsMoving() const { return _isMoving; }
    [[nodiscard]] bool OnFork() const { return onFork; }
    [[nodiscard]] bool StickedOnFork() const { return _stickedOnFork; }
    [[nodiscard]] bool IsHooked() const { return _hook; }
    [[nodiscard]] HookObject* HeldBy() const { return _hookObject.Get(); }
    [[nodiscard]] int ClosestBodyPartIndex() const { return _closestBodyPartIndex; }
    [[nodiscard]] float RotationDelta() const { return _rotationDelta; }

private:
    void OnInit();
    /// The death itself: the defeat follows, as for any deadly contact.
    void Die();
    void SubscribeTouches();
    void UnsubscribeTouches();
    /// Lets go of the hook holding the body, flinging the hook's own body along direction.
    void ReleaseHook(glm::vec2 direction);
    void Swipe();
    void DetectStuck();
    void OnStuck(bool stuck);
    void PlayFX(const struct AudioServiceData& data) const;
    Platform::Routine StickSlide(Platform::Ref<Platform::Rigidbody> body, glm::vec3 down);
    [[nodiscard]] Platform::Rigidbody* Part(int index) const;
    [[nodiscard]] int PartCount() const { return static_cast<int>(BodyParts.size()); }
    /// Layer mask of every layer except the body's own.
    [[nodiscard]] std::uint32_t WorldMask() const;

    void DrivePupils();
    void FreezeEyes();

    Platform::Ref<Platform::GameObject> _forkTransform;
    Platform::Ref<LevelBounds> _bounds;
    Platform::Ref<Platform::GameObject> _eyeLeftObject;
    Platform::Ref<Platform::GameObject> _eyeRightObject;
    float _frozenPupilsSize = 100.0f;
    std::vector<glm::vec3> _partsLocalPositions;
    std::vector<glm::quat> _partsLocalRotations;
    std::vector<Platform::Ref<Platform::Rigidbody>> _allBodies;
    glm::vec3 _startSwipePosition{0.0f};
    glm::vec3 _lastSwipePosition{0.0f};
    glm::vec3 _swipeDirection{0.0f};
    float _swipeSpeed = 0.0f;
    int _closestBodyPartIndex = -1;
    bool onFork = false;
    bool _stickedOnFork = false;
    float _lastFrameRotation = 0.0f;
    float _rotationDelta = 0.0f;
    bool _isMoving = false;
    bool _isDead = false;
    double _lastHitSoundTime = 0.0;
    glm::vec2 _direction{0.0f};
    float _magnitude = 0.0f;
    bool _inited = false;
    bool _touchesSubscribed = false;
    glm::vec3 _defaultScale{1.0f};
    float _defaultMass = 1.0f;
    Platform::Ref<HookObject> _hookObject;
    Platform::Ref<Platform::Collider> _hookPart;
    bool _hook = false;
    double _hookReleaseTime = 0.0;
};
