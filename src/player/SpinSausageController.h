#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

namespace Platform {
class GameObject;
class Rigidbody;
class SkeletonAnimation;
} // namespace Platform
class EyeController;

/// The sausage on the fortune wheel: a face the wheel drives and hit sounds as it bumps the pegs.
class SpinSausageController final : public Platform::Component {
public:
    Platform::Ref<EyeController> EyeLeft;
    Platform::Ref<EyeController> EyeRight;
    Platform::Ref<Platform::GameObject> Mouth;
    Platform::Ref<Platform::SkeletonAnimation> MouthAnimation; ///< Plays the mouth's emotes on track 0.
    std::vector<std::string> MouthIdleAnimations;
    std::vector<std::string> MouthHappyAnimations;
    std::vector<std::string> MouthWinAnimations;
    Platform::Ref<Platform::Rigidbody>
        SausageEnd;    ///< Body at the sausage's tip; the wheel reads where it points.
    bool Mute = false; ///< Silences the hit sounds.

    void Awake() override;
    void OnDestroy() override;

    /// Points both eyes at an object (or at nothing).
    void SetEyeTarget(Platform::GameObject* target);
    /// Sets both pupils from a 0..1 size.
    void SetPupilSizeNormalized(float size);
    void PlayIdle();
    void PlayHappy();
    void PlayWin();
    /// Physics position of the tip; the sausage's own position without a tip body.
    [[nodiscard]] glm::vec3 EndPosition() const;
    /// Hit sound and haptic for a part's collision, at most one per TimeBetweenSounds seconds.
    void PartCollision(float magnitude);

private:
    std::vector<Platform::Ref<class BodyPartController>> _parts;
    /// Game time of the last hit sound; the first hit always sounds.
    double _lastHitSoundTime = -std::numeric_limits<double>::infinity();
};
