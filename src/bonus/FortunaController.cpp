/*
 * Turns the wheel every frame by _speed, while a chain of coroutines on the fixed step decides
 * what _speed is. A spin runs through SpinUp, Cruise, SlowDown and Approach, then Stop, and the
 * caller's callback comes last. The target slot is chosen before the wheel moves, so the phases
 * shape the speed until that slot arrives instead of reading off where the wheel happened to stop.
 * Init deals gifts and coins to the slots and belongs before a spin, since the callback gets the
 * slot with whatever it then holds.
 */
#include "bonus/FortunaController.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "player/SpinSausageController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

using namespace Platform;

namespace {

// Shares of a phase, not seconds: with a cruise of 2 s the character is muted after 0.9 s, and
// with a slow-down of 1 s it is heard again after 0.5 s.
constexpr float CRUISE_MUTE_AFTER = 0.45f;
constexpr float SLOW_DOWN_UNMUTE_AFTER = 0.5f;
constexpr float START_PUPILS = 0.5f;
constexpr float WIN_PUPILS = 0.1f;
constexpr float BLINK_SECONDS = 0.5f;
/// A wheel authored without speed still turns, slowly, so a spin always ends.
constexpr float MIN_FLOOR_SPEED = 1.0f;

/// One fixed step further through a phase of duration seconds; a phase without length is over.
float Advance(float t, float duration) {
    // With a duration of 2 s and a fixed step of 0.02 s, t grows by 0.01 a step. The result for a
    // phase without length lies just above 1 because SlowDown tests t > 1, which exactly 1 would
    // fail.
    return duration > 0.0f ? t + Time::FixedDeltaTime() / duration : 1.0f + 1e-6f;
}

} // namespace

void FortunaController::Awake() {
    Instance = this;
    // The slots are gathered once; one added to the hierarchy later is not dealt a prize or picked
    // unless Items is changed too.
    for (FortuneItem* item : GetGameObject().GetComponentsInChildren<FortuneItem>(true)) {
        Items.emplace_back(item);
    }
}

void FortunaController::OnDestroy() {
    // Another wheel may have taken Instance over since; clearing it unconditionally would lose
    // that one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void FortunaController::Update() {
    // The turn comes first, because it carries the slots round with the wheel; the identity
    // rotation set afterwards (glm::quat takes w first) takes their tilt away again.
    GetTransform().Rotate({0.0f, -_speed * Time::DeltaTime(), 0.0f});
    for (const auto& item : Items) {
        if (item) {
            item->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

void FortunaController::Init() {
    Init({25, 50, 100}, 2);
}

void FortunaController::Init(const std::vector<int>& coins, int gifts) {
    const std::size_t count = Items.size();
    // Gifts are clamped to 0..count and the resize fills up with coins: 8 slots and 2 gifts give 2
    // gifts and 6 coin slots, while 10 gifts on 8 slots give 8 gifts and no coins.
    std::vector<ItemType> kinds(std::min<std::size_t>(static_cast<std::size_t>(std::max(gifts, 0)), count),
                                ItemType::Gift);
    kinds.resize(count, ItemType::Coins);
    for (int pass = Random::Range(1, 5); pass > 0; --pass) {
        Shuffle(kinds);
    }
    if (coins.empty()) {
        Debug::LogWarning("the wheel has no coin amounts; its coin slots pay nothing");
    }
    for (std::size_t i = 0; i < count; ++i) {
        FortuneItem* item = Items[i].Get();
        // A slot that is gone still uses up its kind, so the remaining slots can show fewer gifts
        // than asked for.
        if (item == nullptr) {
            continue;
        }
        if (kinds[i] == ItemType::Gift) {
            item->SetupAsGift();
        } else {
            const int amount =
                coins.empty()
                    ? 0
                    : coins[static_cast<std::size_t>(Random::Range(0, static_cast<int>(coins.size())))];
            item->SetupAsCoins(amount);
        }
    }
    if (_spinSausage) {
        _spinSausage->PlayIdle();
    }
}

void FortunaController::Shuffle(std::vector<ItemType>& list) {
    for (int k = static_cast<int>(list.size()); k >= 2; --k) {
        // j may equal k - 1, which leaves the entry in place; that case is needed for all orders
        // to be possible.
        const int j = Random::Range(0, k);
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k - 1)]);
    }
}

// A spin already under way is dropped along with its callback, and the new one starts from
// standstill.
void FortunaController::Spin(Complete complete, FortuneItem& item) {
    StopRoutine(_spin);
    _spinning = true;
    _spin = StartRoutine(SpinRoutine(Ref<FortuneItem>(&item), std::move(complete)));
}

// The callback is not called when the wheel has no slots or the draw hits a slot that is gone, so
// a caller must not count on hearing back.
void FortunaController::SpinRandom(Complete complete) {
    if (Items.empty()) {
        Debug::LogWarning("the wheel has no slots to spin to");
        return;
    }
    FortuneItem* item =
        Items[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Items.size())))].Get();
    if (item != nullptr) {
        Spin(std::move(complete), *item);
    }
}

void FortunaController::Spin() {
    SpinRandom(nullptr);
}

float FortunaController::FloorSpeed() const {
    // At the default 250 degrees per second the share gives 6.25; below a full speed of 40 the
    // share would fall under 1, and the minimum takes over.
    return std::max(_highSpeed * FLOOR_SPEED_SHARE, MIN_FLOOR_SPEED);
}

// The result is the cosine of the angle between straight up and the slot's shifted position: 1 at
// the top, 0 at the side, -1 at the bottom. UNDER_POINTER at 0.95 therefore accepts about 18
// degrees to either side. Depth is dropped so that only the angle in the plane of the screen
// counts.
float FortunaController::DotItem(const FortuneItem& item) const {
    glm::vec3 direction = item.GetTransform().Position() + _pointerOffset - GetTransform().Position();
    direction.z = 0.0f;
    if (glm::dot(direction, direction) < 1e-12f) {
        return 0.0f; // a slot on the centre points nowhere
    }
    return glm::dot(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Compares directions from the centre and ignores _pointerOffset, so its answer is measured
// differently from DotItem. Without a character, or with one on the centre, straight up stands in.
// Null means no slot could be measured.
FortuneItem* FortunaController::CurrentItem() const {
    const glm::vec3 centre = GetTransform().Position();
    glm::vec3 toCharacter =
        _spinSausage ? _spinSausage->GetTransform().Position() - centre : glm::vec3(0.0f, 1.0f, 0.0f);
    if (glm::dot(toCharacter, toCharacter) < 1e-12f) {
        toCharacter = {0.0f, 1.0f, 0.0f};
    }
    toCharacter = glm::normalize(toCharacter);
    FortuneItem* best = nullptr;
    // Lower than any cosine, so the first measurable slot is taken even if it lies opposite the
    // character.
    float bestDot = -2.0f;
    for (const auto& item : Items) {
        if (!item) {
            continue;
        }
        const glm::vec3 toItem = item->GetTransform().Position() - centre;
        if (glm::dot(toItem, toItem) < 1e-12f) {
            continue;
        }
        const float dot = glm::dot(glm::normalize(toItem), toCharacter);
        if (dot > bestDot) {
            bestDot = dot;
            best = item.Get();
        }
    }
    return best;
}

// The target is held as a Ref because it may be destroyed during the waits. SlowDown and Approach
// then give up, and the wheel is halted without a celebration or a callback.
Routine FortunaController::SpinRoutine(Ref<FortuneItem> target, Complete complete) {
    if (_spinSausage) {
        _spinSausage->SetPupilSizeNormalized(START_PUPILS);
        _spinSausage->PlayHappy();
        _spinSausage->SetEyeTarget(target ? &target->GetGameObject() : nullptr);
    }
    _speed = 0.0f;
    _lastTick = Time::RealtimeSinceStartup();
    co_await SpinUp();
    co_await Cruise();
    co_await SlowDown(target);
    co_await Approach(target);
    if (FortuneItem* item = target.Get()) {
        Stop(*item);
        // Cleared before the callback, which therefore already finds Spinning() false and the
        // wheel at rest.
        _spinning = false;
        if (complete) {
            complete(*item);
        }
    } else {
        _speed = 0.0f;
        _spinning = false;
    }
}

// Leaves _speed at the curve's end value times _highSpeed, and Cruise keeps that speed since it
// does not write _speed itself. With the default line, half of the spin-up gives 125 of 250
// degrees per second.
Routine FortunaController::SpinUp() {
    float t = 0.0f;
    while (t < 1.0f) {
        co_await WaitForFixedUpdate();
        t = Advance(t, _startTime);
        _speed = _startSpeedCurve.Evaluate(t) * _highSpeed;
    }
}

Routine FortunaController::Cruise() {
    float t = 0.0f;
    while (t < 1.0f) {
        co_await WaitForFixedUpdate();
        t = Advance(t, _duration);
        if (t > CRUISE_MUTE_AFTER) {
            SetMute(true);
            if (_collider) {
                _collider->SetActive(true);
            }
        }
        Tick();
    }
}

// Two conditions end this phase: the curve has run out and the target is under the pointer. After
// the curve it goes on at floor speed or above for as long as the target needs to come round.
Routine FortunaController::SlowDown(Ref<FortuneItem> alive) {
    float t = 0.0f;
    while (alive) {
        co_await WaitForFixedUpdate();
        t = Advance(t, _endTime);
        if (t > SLOW_DOWN_UNMUTE_AFTER) {
            SetMute(false);
            if (_collider) {
                _collider->SetActive(false);
            }
        } else {
            Tick();
        }
        _speed = _endSpeedCurve.Evaluate(t) * _highSpeed;
        if (t > 1.0f) {
            // Past the curve the wheel must still reach its target.
            _speed = std::max(_speed, FloorSpeed());
            // The target is tested again because it may have gone during the wait above.
            if (alive && Between(DotItem(*alive), UNDER_POINTER, 1.0f)) {
                co_return;
            }
        }
    }
}

// SlowDown hands over with the target already under the pointer, so this phase takes it through
// the bottom and up again: one more turn, on which the speed falls from endSpeed to the floor.
// Without passed it would return at once and the wheel would stop abruptly.
Routine FortunaController::Approach(Ref<FortuneItem> alive) {
    const float floor = FloorSpeed();
    const float endSpeed = std::max(_speed, floor);
    bool passed = false;
    while (alive) {
        const float d = DotItem(*alive);
        if (d < -UNDER_POINTER) {
            passed = true;
        }
        if (passed && Between(d, UNDER_POINTER, 1.0f)) {
            co_return;
        }
        // u runs from 1 at the top through 0.5 at the bottom to 0 back at the top. With the
        // default falling curve, endSpeed 50 and floor 6.25, the bottom gives a blend of 0.5 and a
        // speed of 28.125.
        const float u = passed ? 0.5f - (d + 1.0f) / 4.0f : 1.0f - (1.0f - d) / 4.0f;
        // A curve that overshoots 0..1 would otherwise push the speed outside the range between
        // endSpeed and floor.
        const float blend = std::clamp(_stopSpeedCurve.Evaluate(u), 0.0f, 1.0f);
        _speed = std::max(endSpeed + (floor - endSpeed) * blend, floor);
        co_await WaitForFixedUpdate();
    }
}

void FortunaController::Stop(FortuneItem& target) {
    _speed = 0.0f;
    if (_spinSausage) {
        _spinSausage->PlayWin();
        _spinSausage->SetPupilSizeNormalized(WIN_PUPILS);
    }
    if (_collider) {
        _collider->SetActive(false);
    }
    if (_confetti) {
        _confetti->Play();
    }
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Happy); // the cheer of a won prize
    }
    // The blink has no end of its own; it goes on until the slot is set up anew or its view is
    // gone.
    target.Blink(_blinkMaterial, BLINK_SECONDS);
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(FeedbackHapticTypes::HeavyImpact);
    }
}

void FortunaController::Tick() {
    const double now = Time::RealtimeSinceStartup();
    if (now - _lastTick < _speed * (1.0 / 360.0) * 0.5) {
        return;
    }
    _lastTick = now;
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Fortuna);
    }
}

void FortunaController::SetMute(bool mute) const {
    if (_spinSausage) {
        _spinSausage->Mute = mute;
    }
}

// Spin is overloaded, so the cast is needed to pick the version without arguments for the
// operation.
REFLECT_COMPONENT(FortunaController) {
    type.Field("_spinSausage", &FortunaController::_spinSausage)
        .Field("_highSpeed", &FortunaController::_highSpeed)
        .Field("_duration", &FortunaController::_duration)
        .Field("_startSpeedCurve", &FortunaController::_startSpeedCurve)
        .Field("_startTime", &FortunaController::_startTime)
        .Field("_endSpeedCurve", &FortunaController::_endSpeedCurve)
        .Field("_endTime", &FortunaController::_endTime)
        .Field("_stopSpeedCurve", &FortunaController::_stopSpeedCurve)
        .Field("_confetti", &FortunaController::_confetti)
        .Field("_blinkMaterial", &FortunaController::_blinkMaterial)
        .Field("_collider", &FortunaController::_collider)
        .Field("_pointerOffset", &FortunaController::_pointerOffset)
        .Operation("Spin", static_cast<void (FortunaController::*)()>(&FortunaController::Spin));
}
