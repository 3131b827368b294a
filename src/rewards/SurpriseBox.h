#pragma once

#include "frame/IUnlockBoxService.h"
#include "platform/engine/Component.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Platform {
class Animator;
}

/// The unlock scene's present: tapped a few times, it bursts open and reveals the object it carries.
class SurpriseBox final : public Platform::Component {
public:
    static constexpr const char* SURPRISE_BOX_ANIMATOR_SHOW_BOX_ANIMATION = "Default_surpriseBox";
    static constexpr const char* SURPRISE_BOX_ANIMATOR_TAP_TRIGGER = "Tap";
    static constexpr const char* ROTATE_ANIMATOR_DELAY_TRIGGER = "Delay";
    static inline SurpriseBox* Instance = nullptr;

    Platform::Ref<Platform::GameObject> _spawnPoint;   ///< Where the revealed object sits.
    Platform::Ref<Platform::Animator> _rotateAnimator; ///< The turning part that carries the spawn point.
    Platform::Ref<Platform::Animator> _surpriseBoxAnimator; ///< The box itself.
    Platform::Ref<Platform::Animator>
        _spawnPointAnimator;              ///< The revealed object's mount; off until the reveal.
    int _tapsCount = 2;                   ///< Taps that open the box.
    float _spawnObjectDelay = 2.0f;       ///< Real seconds from opening to the reveal.
    float _showCollectButtonDelay = 1.5f; ///< Real seconds from the reveal to the callback.
    Platform::Ref<Platform::GameObject> _spawnedObject; ///< The object the box carries.

    void Awake() override;
    void OnDestroy() override;

    /// Puts object (hidden) in the box, shows the box and waits for the taps; onOpen runs once the
    /// object has been revealed.
    void Setup(Platform::GameObject* object, UnlockBoxItem itemType, std::function<void()> onOpen);
    void Show();
    /// Destroys every object on the spawn point.
    void Clear();

    /// Taps counted since the box was set up.
    [[nodiscard]] int Taps() const { return _taps; }

private:
    Platform::Routine TapRoutine(UnlockBoxItem itemType, std::function<void()> onOpen);
    /// Frees the box from whatever it hung on, so opening leaves it where it stands.
    void DetachBox();
    static void SetTapToOpenActive(bool active);

    glm::vec3 _startSpawnPointPosition{0.0f};
    glm::quat _startSpawnPointRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int _taps = 0;
};
