#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"
#include "player/SizeType.h"

#include <glm/glm.hpp>

namespace Platform {
class Animator;
class Collider;
class Transform;
} // namespace Platform
class EyeController;
class PlayerController;

/// The goal fork: impales a body part of its size that comes in from above, then declares victory
/// and turns into the spinnable victory pose.
class ForkController final : public Platform::Component {
public:
    static constexpr const char* ROTATE_BOOL = "rotate";
    static constexpr const char* ROTATE_OFFSET_FLOAT = "RotateOffset";

    Platform::Ref<Platform::GameObject>
        TopCenterPoint; ///< Top centre of the prongs; its up axis points where the sausage must come from.
    Platform::Ref<Platform::Collider> LeftSide;    ///< Side collider, off once the sausage sticks.
    Platform::Ref<Platform::Collider> RightSide;   ///< Side collider, off once the sausage sticks.
    Platform::Ref<Platform::GameObject> Colliders; ///< Further colliders, hidden when the sticking begins.
    Platform::TemplateRef _winParticles;     ///< Effect shown when the sausage sticks (authored hidden).
    Platform::TemplateRef _victoryParticles; ///< Effect shown at victory (authored hidden).
    Platform::Ref<Platform::GameObject>
        _sausageParent; ///< Where the impaled sausage hangs, so it moves with the fork.
    Platform::Ref<Platform::GameObject> _funnelObject; ///< Hidden when the fork starts.
    SizeType CurrentSizeType = SizeType::Default;      ///< The body size this fork accepts.
    float endRotationSpeed = 60.0f;                    ///< Kept for data; the spin is driven by drag.
    Platform::Ref<EyeController> LeftEye;              ///< Looks at the sausage; destroyed at victory.
    Platform::Ref<EyeController> RightEye;             ///< Looks at the sausage; destroyed at victory.
    Platform::Ref<Platform::GameObject> Mouth;         ///< The fork's mouth.

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    /// Declares victory: the game service ends the level, then the fork takes the victory pose.
    void SetWinFork();
    /// Listener of the game service's PlayerInitialized.
    void PlayerInitialized(PlayerController* player, Platform::Transform* part);
    /// Shows or hides the fork's face: mouth and both eyes, also after the eyes were destroyed.
    void SetFaceActive(bool active);
    /// Pupil size the fork's eyes move toward with the sausage this far away (m): 0 at 20, 100 at 0.
    [[nodiscard]] static float PupilGoal(float distance);

    [[nodiscard]] bool Win() const { return win; }
    [[nodiscard]] bool SausageOnFork() const { return _sausageOnFork; }
    [[nodiscard]] PlayerController* Player() const { return _player.Get(); }
    [[nodiscard]] Platform::GameObject* VictoryEffect() const { return _victory.Get(); }
    [[nodiscard]] Platform::GameObject* WinEffect() const { return _win.Get(); }

private:
    Platform::Routine InitAfterSteps();
    void Init();
    Platform::Routine StickRoutine();
    void OnVictory();
    void UnsubscribeAll();
    void DrivePupils();
    [[nodiscard]] Platform::Transform& EffectParent() const;

    Platform::Ref<Platform::Animator> _animator;
    bool win = false;
    bool _sausageOnFork = false;
    float angle = 0.0f;
    glm::vec2 lastPos{0.0f};
    Platform::Ref<Platform::GameObject> _victory;
    Platform::Ref<Platform::GameObject> _win;
    Platform::Ref<PlayerController> _player;
    Platform::Ref<Platform::GameObject> _playerCentre;
    Platform::Ref<Platform::GameObject> _leftEyeObject;
    Platform::Ref<Platform::GameObject> _rightEyeObject;
    int _playerInitializedId = 0;
    int _victoryListenerId = 0;
};
