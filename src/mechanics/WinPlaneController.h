#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

/// The decoration a level shows behind the fork once it is won.
class WinPlaneController final : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> _particles;    ///< Shown at victory.
    Platform::Ref<Platform::Animator> _animation;      ///< Played at victory.
    Platform::Ref<Platform::SpriteRenderer> _renderer; ///< Hidden until victory.
    std::string _animationState = "Appear";            ///< The state of _animation played at victory.

    void OnEnable() override;
    void OnDisable() override;

    /// Shows the decoration and starts its animation.
    void Show();

private:
    int _victoryId = 0;
};
