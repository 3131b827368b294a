#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "player/PlayerController.h"
#include "ui/StarElement.h"

namespace UI {

/// The row of three numbered stars and their counter.
class StarUI final : public Platform::Component {
public:
    Platform::Ref<StarElement> _starFirst;
    Platform::Ref<StarElement> _starSecond;
    Platform::Ref<StarElement> _starThird;
    Platform::Ref<Platform::GameObject> _threeStarsCounter;
    Platform::AnimationCurve _fadeCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Awake() override;
    /// All three stars shown, each fading by _fadeCurve when it goes.
    void OnEnable() override;

    [[nodiscard]] PlayerController* Player() const { return _player.Get(); }
    [[nodiscard]] Platform::Animator* CounterAnimator() const { return _threeStartsAnimator.Get(); }
    /// Lives bookkeeping kept for the counter's authoring; reset to −1 whenever the row is shown.
    [[nodiscard]] int LastLives() const { return _lastLives; }
    [[nodiscard]] int StartLives() const { return _startLives; }

private:
    Platform::Ref<Platform::Animator> _threeStartsAnimator;
    Platform::Ref<PlayerController> _player;
    int _startLives = 0;
    int _lastLives = -1;
};

} // namespace UI
