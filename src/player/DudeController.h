#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Platform {
class GameObject;
class SkeletonAnimation;
class Transform;
} // namespace Platform
class PlayerController;

/// The companion of the levels: watches the sausage, cheers its wins, sulks at its deaths and
/// wears the colours of the location.
class DudeController final : public Platform::Component {
public:
    /// Highest the look point goes above the companion, in world units.
    static constexpr float MAX_LOOK_UP = 25.0f;
    /// Name of the audio service's source of the ambient birds loop.
    static constexpr const char* BIRDS_SOURCE = "Birds";

    std::string animColorName;                                ///< Colour animation of the current location.
    bool inited = false;                                      ///< Set once the game-wide init reached it.
    Platform::Ref<Platform::GameObject> IKFollowPoint;        ///< Where the look-at rig points.
    Platform::Ref<Platform::GameObject> IKUpFollowPoint;      ///< Follows the look point's x only.
    Platform::Ref<Platform::SkeletonAnimation> DudeAnimation; ///< Track 0 colours, track 1 moods.
    std::vector<std::string> IdleAnimations;                  ///< Moods while the level plays.
    std::vector<std::string> WinAnimations;                   ///< Moods when the sausage sticks on the fork.
    std::vector<std::string> LoseAnimations;                  ///< Moods when the sausage dies.

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// Takes the location's colours and starts the birds; once, at the game-wide init.
    void Initialization();
    /// Starts watching a freshly initialised player (or nothing).
    void PlayerInitialized(PlayerController* player, Platform::Transform* part);
    /// The level is won: the birds go quiet.
    void Victory(bool isStage);
    void PlayWinAnimation();
    void PlayLoseAnimation();
    /// Places the look points toward the sausage, never below the companion's own height.
    void FollowTarget();

    /// The sausage's centre part it looks at, or null.
    [[nodiscard]] Platform::GameObject* Target() const { return _target.Get(); }
    /// The player whose fork and death it answers, or null.
    [[nodiscard]] PlayerController* Player() const { return _player.Get(); }

private:
    void Subscribe();
    void Unsubscribe();
    void WatchPlayer(PlayerController* player);
    void ForgetPlayer();
    void KeepColourAnimation();

    Platform::Ref<Platform::GameObject> _target;
    Platform::Ref<PlayerController> _player;
    bool _subscribed = false;
    bool _birdsStarted = false;
    bool _missingColourLogged = false;
};
