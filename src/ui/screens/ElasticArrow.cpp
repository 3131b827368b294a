#include "ui/screens/ElasticArrow.h"

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/VictoryAnimations.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

void ElasticArrow::Awake() {
    if (!_animator) {
        _animator = GetComponent<Platform::Animator>();
    }
    VictoryAnimations::Install(_animator.Get(), VictoryAnimations::ElasticArrow());
}

void ElasticArrow::Start() {
    _lastPosition = _currentPosition = Position();
}

glm::vec3 ElasticArrow::Position() const {
    glm::vec3 position = GetTransform().Position();
    // Measured in UI units, the swing is the same on every screen size.
    if (const auto* rect = GetComponent<Platform::UI::RectTransform>()) {
        if (const Platform::Canvas* canvas = rect->GetCanvas();
            canvas != nullptr && canvas->ScaleFactor() > 0) {
            position /= canvas->ScaleFactor();
        }
    }
    return position;
}

void ElasticArrow::UpdateArrow(float deltaTime, float playTime, bool stoped) {
    _currentPosition = Position();
    Platform::Animator* animator = _animator.Get();
    if (!stoped) {
        _currentVelocity = _currentPosition - _lastPosition;
        _sinTime = std::numbers::pi_v<float> / 2.0f;
        if (animator != nullptr) {
            animator->SetEnabled(true);
            animator->SetFloat(PLAY_TIME_FLOAT, playTime);
            // The controller has no clock of its own for the phase: show it by sampling there.
            if (animator->HasController() && !animator->CurrentStateName().empty()) {
                animator->Play(animator->CurrentStateName(), playTime);
            }
        }
    } else {
        if (animator != nullptr) {
            animator->SetEnabled(false);
        }
        _sinTime += _stopAmplitudeSpeed * deltaTime;
        _currentVelocity *= 1.0f - _stopDamping;
        // A move of a UI unit or more per frame gives the full swing; the needle never spins round.
        const float amplitude = std::clamp(_currentVelocity.x, -1.0f, 1.0f) * _maxAngle;
        GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(std::sin(_sinTime) * amplitude), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    _lastPosition = Position();
}

REFLECT_COMPONENT(ElasticArrow) {
    type.Field("_stopAmplitudeSpeed", &ElasticArrow::_stopAmplitudeSpeed)
        .Field("_stopDamping", &ElasticArrow::_stopDamping)
        .Field("_maxAngle", &ElasticArrow::_maxAngle)
        .Field("_animator", &ElasticArrow::_animator);
}
