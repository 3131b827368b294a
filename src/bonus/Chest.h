#pragma once

#include "bonus/ChestData.h"
#include "platform/engine/Component.h"

#include <string>

namespace Platform {
class Animator;
class Collider;
class ParticleSystem;
class WorldText;
} // namespace Platform

/// One chest of the chest room: set up with its content, opened by a key, then shows its prize.
class Chest final : public Platform::Component {
public:
    static constexpr const char* ANIMATOR_OPEN_TRIGGER = "Open";

    Platform::Ref<Platform::GameObject> _coinsBlock; ///< Shown inside an opened coin chest.
    Platform::Ref<Platform::WorldText> _coinText;    ///< The coin label of the coin block.
    std::string _coinsTemplate = "+{0}";
    Platform::Ref<Platform::GameObject> _itemBlock;    ///< Shown inside an opened item chest.
    Platform::Ref<Platform::GameObject> _lid;          ///< Swings open on its hinge (the lid's local X axis).
    float _openAngle = 110.0f;                         ///< Degrees about the hinge when fully open.
    float _openSeconds = 0.4f;                         ///< Real seconds the lid takes to swing open.
    Platform::Ref<Platform::ParticleSystem> _confetti; ///< Bursts when the prize shows.
    Platform::Ref<Platform::Animator> _animator;       ///< Optional opening clip, fired with "Open".
    Platform::Ref<Platform::Collider> Collider;        ///< The tap target; the object's own when unset.
    ChestData Data;

    void Awake() override;

    /// Fixes the content; a coin chest writes its amount into its label.
    void Setup(const ChestData& data);
    /// Opens the lid and shows the prize after showDelay real seconds; returns the content.
    ChestData Open(float showDelay);
    [[nodiscard]] bool IsOpened() const { return _isOpened; }
    [[nodiscard]] bool IsSetuped() const { return _isSetuped; }

private:
    Platform::Routine OpenRoutine(float showDelay);

    bool _isOpened = false;
    bool _isSetuped = false;
};
