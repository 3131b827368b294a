#pragma once

#include "bonus/FortuneItem.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Platform {
class ParticleSystem;
}
class SpinSausageController;

/// The fortune wheel: lays its slots out, turns, and spins to a chosen slot until it stands under
/// the pointer at the top.
class FortunaController final : public Platform::Component {
public:
    enum class ItemType { Coins = 0, Gift = 1 };
    using Complete = std::function<void(FortuneItem&)>;

    /// The wheel of the loaded wheel scene, or null.
    static inline FortunaController* Instance = nullptr;

    Platform::Ref<SpinSausageController> _spinSausage; ///< The character at the pointer.
    float _highSpeed = 250.0f;                         ///< Full angular speed, degrees per second.
    float _duration = 2.0f;                            ///< Seconds of full-speed cruising.
    Platform::AnimationCurve _startSpeedCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    float _startTime = 1.0f; ///< Seconds of spin-up.
    Platform::AnimationCurve _endSpeedCurve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
    float _endTime = 1.0f; ///< Seconds of slow-down.
    Platform::AnimationCurve _stopSpeedCurve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
    Platform::Ref<Platform::ParticleSystem> _confetti;
    std::shared_ptr<Platform::Material> _blinkMaterial;
    float _speed = 0.0f;                           ///< Current angular speed, degrees per second.
    Platform::Ref<Platform::GameObject> _collider; ///< On during the fast part of the spin.
    /// World shift from a slot to the point that must stand straight above the wheel's centre for
    /// the slot to be under the pointer.
    glm::vec3 _pointerOffset{2.5f, 0.0f, 0.0f};
    /// Every slot below the wheel, in hierarchy order.
    std::vector<Platform::Ref<FortuneItem>> Items;

    /// Share of the full speed the wheel never drops below once it slows towards its target, so a
    /// slow-down curve that ends at 0 cannot leave it standing short of the pointer.
    static constexpr float FLOOR_SPEED_SHARE = 0.025f;
    /// How close to 1 the alignment of a slot with the pointer must be to count as under it.
    static constexpr float UNDER_POINTER = 0.95f;

    void Awake() override;
    void OnDestroy() override;
    /// Turns the wheel and keeps the slots upright.
    void Update() override;

    /// The default layout: coins 25, 50, 100 and two gifts.
    void Init();
    /// gifts gift slots, the rest coin slots with amounts picked from coins, in a shuffled order.
    void Init(const std::vector<int>& coins, int gifts);
    /// One Fisher-Yates pass from the end.
    static void Shuffle(std::vector<ItemType>& list);
    /// Spins until item stands under the pointer, then calls complete with it.
    void Spin(Complete complete, FortuneItem& item);
    /// Spins to a slot picked at random.
    void SpinRandom(Complete complete);
    /// A random spin without a callback.
    void Spin();
    [[nodiscard]] static bool Between(float v, float min, float max) { return min <= v && v <= max; }
    /// Near 1 when the slot stands under the pointer.
    [[nodiscard]] float DotItem(const FortuneItem& item) const;
    /// The slot nearest the spin character.
    [[nodiscard]] FortuneItem* CurrentItem() const;
    /// True from the start of a spin until its completion has been called.
    [[nodiscard]] bool Spinning() const { return _spinning; }
    /// The speed the wheel keeps at least while it slows towards its target.
    [[nodiscard]] float FloorSpeed() const;

private:
    Platform::Routine SpinRoutine(Platform::Ref<FortuneItem> target, Complete complete);
    Platform::Routine SpinUp();
    Platform::Routine Cruise();
    Platform::Routine SlowDown(Platform::Ref<FortuneItem> target);
    Platform::Routine Approach(Platform::Ref<FortuneItem> target);
    void Stop(FortuneItem& target);
    /// The tick of the pegs, spaced by the speed.
    void Tick();
    void SetMute(bool mute) const;

    bool _spinning = false;
    double _lastTick = 0.0;
    Platform::RoutineHandle _spin;
};
