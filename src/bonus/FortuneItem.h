#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

#include <glm/vec4.hpp>
#include <memory>

namespace Platform {
class MeshRenderer;
class Renderer;
} // namespace Platform

/// One prize slot of the fortune wheel: a coin amount or a gift, swapped with a shrink-and-grow.
class FortuneItem final : public Platform::Component {
public:
    Platform::Ref<Platform::Renderer> _view;        ///< The slot's body; blinks when it wins.
    Platform::Ref<Platform::Renderer> _back;        ///< Its background, tinted white for a gift.
    Platform::Ref<Platform::WorldText> _coinText;   ///< The coin amount.
    Platform::Ref<Platform::GameObject> _container; ///< The part that shrinks and grows.
    Platform::AnimationCurve _hideCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    float _hideDuration = 0.5f; ///< Seconds of fixed steps.
    Platform::AnimationCurve _showCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    float _showDuration = 1.0f; ///< Seconds of fixed steps.
    Platform::Ref<Platform::GameObject> _coinBlock;
    Platform::Ref<Platform::GameObject> _giftBlock;

    void Awake() override;

    /// Turns the slot into a coin prize of count coins.
    void SetupAsCoins(int count);
    /// Turns the slot into a gift.
    void SetupAsGift();
    /// Alternates the view between the blink material and its own every delay seconds (real time)
    /// until the slot is set up again.
    void Blink(std::shared_ptr<Platform::Material> blinkMaterial, float delay);

    [[nodiscard]] bool IsGift() const { return _isGift; }
    [[nodiscard]] int Coins() const { return _coins; }
    /// Whether the slot blinks as the winner.
    [[nodiscard]] bool Blinking() const;

private:
    Platform::Routine Setup(bool isGift, int coins);
    Platform::Routine Scale(float from, float to, const Platform::AnimationCurve& curve, float duration);
    Platform::Routine BlinkRoutine(std::shared_ptr<Platform::Material> blinkMaterial, float delay);
    void Apply(bool isGift, int coins);
    void StopBlink();

    bool _isGift = false;
    int _coins = 0;
    glm::vec4 _backDefaultColour{1.0f};
    std::shared_ptr<Platform::Material> _viewDefaultMaterial;
    Platform::RoutineHandle _blink;
    Platform::RoutineHandle _setup;
};
