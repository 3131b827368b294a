#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

/// Follows a target on some axes and holds fixed coordinates on the others.
class FollowTargetAxis final : public Platform::Component {
public:
    /// What Create configures.
    struct FollowTargetAxisSettings {
        bool followX = false;
        bool followY = false;
        bool followZ = false;
        float positionX = 0.0f;
        float positionY = 0.0f;
        float positionZ = 0.0f;
    };

    Platform::Ref<Platform::GameObject> target;
    bool followX = false;
    bool followY = false;
    bool followZ = false;
    float positionX = 0.0f; ///< Used when x is not followed, metres.
    float positionY = 0.0f;
    float positionZ = 0.0f;

    /// Makes "FollowTargetAxis (<target name>)" following the target as the settings say.
    static FollowTargetAxis* Create(Platform::GameObject& target, const FollowTargetAxisSettings& settings);

    void LateUpdate() override;
};
