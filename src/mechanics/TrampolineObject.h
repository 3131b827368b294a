#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

class EyeController;

/// A pudding that bounces the sausage: a fall into it sends the body back along the reflection,
/// and the jelly's top wobbles along the sausage's direction of travel.
class TrampolineObject final : public Platform::Component {
public:
    /// Real seconds after a bounce in which no trampoline of the level bounces again.
    static constexpr float DELAY_BETWEEN_BOUNCES_IN_S = 0.2f;
    /// Real time of the last bounce, shared by every trampoline.
    static inline double LastBounceTime = -1e9;

    float bounceMagnitude = 1.0f; ///< Swipe strength of a bounce inside the cone (1 is a full swipe).
    float _frequency = 3.0f;      ///< Swings over one wobble.
    float _durationInS = 0.5f;    ///< Game seconds of a wobble.
    float _lerpPosition = 0.2f;   ///< Share of the wobble over which the top moves in from where it was.
    float _amplitude = 1.0f;      ///< Metres the top swings at first.
    Platform::Ref<Platform::GameObject> _topPoint;
    Platform::Ref<Platform::GameObject> _midPoint;
    Platform::Ref<Platform::GameObject> _botPoint;
    float _minReflectAngle =
        0.3f; ///< Cosine: reflections closer than this to straight up bounce at full strength.
    float _midPointLerp = 1.0f; ///< Rate per second at which the middle follows the top and bottom.
    Platform::Ref<EyeController> leftEye;
    Platform::Ref<EyeController> rightEye;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

    /// The bounce for a travel direction d hitting a surface with normal n (both in the play
    /// plane): the push direction, and whether it is the full-strength bounce inside the cone.
    [[nodiscard]] std::pair<glm::vec2, bool> BounceDirection(glm::vec2 d, glm::vec2 n) const;
    [[nodiscard]] bool Wobbling() const { return _fluctuationsActive; }

private:
    void StartWobble(glm::vec2 playerDirection);
    void LookSomewhere();

    glm::vec3 _initTopPosition{0.0f};
    glm::vec3 _startTopPosition{0.0f};
    glm::vec2 _playerDirection{0.0f};
    bool _fluctuationsActive = false;
    float _t = 0.0f;
    float _a = 0.0f;
};
