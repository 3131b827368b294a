#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

/// A slow-motion zone: while a body part is inside, the game runs at targetTimescale; lifting the
/// finger inside pops the zone, which then shrinks away.
class TimeDilationObject final : public Platform::Component {
public:
    /// Real seconds without contact after which the sausage counts as gone.
    static constexpr float OBJECT_NOT_PRESENT_TIME_S = 0.15f;

    Platform::AnimationCurve animationCurve =
        Platform::AnimationCurve::Linear(0, 0, 1, 1); ///< Easing of each change.
    float animationTimeInS = 1.0f;                    ///< Real seconds of each time-scale change.
    float targetTimescale = 1.0f; ///< Time scale inside; raised to the smallest positive scale when 0.
    Platform::Ref<Platform::GameObject> _animation; ///< Hint, hidden when the sausage enters or leaves.
    float disableSpeed = 5.0f;                      ///< Shrink rate once popped, per second.

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerStay(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    [[nodiscard]] bool IsActive() const { return _active; }
    [[nodiscard]] bool PlayerInside() const { return plIn; }
    [[nodiscard]] bool Popping() const { return dieShere; }
    /// The time scale this zone asks for now (eased between the play scale and its target).
    [[nodiscard]] float CurrentScale() const { return _current; }

private:
    Platform::Routine ActivityRoutine();
    /// Eases this zone's scale to v over animationTimeInS real seconds.
    Platform::Routine ChangeTimeScale(float v);
    void Ask(float scale);
    void HideHint();
    void OnFingerLifted();

    float _current = 1.0f;
    bool _active = false;
    double _lastStayTime = 0.0;
    bool plIn = false;
    bool dieShere = false;
    bool _fingerLifted = false;
    int _touchEndedListener = 0;
};
