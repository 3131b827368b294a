#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Transform;
}
class IGameService;
class PlayerController;

/// Sits on the camera rig and leans it a little towards the sausage: a turn and a shift across as the
/// sausage moves sideways, a tilt and a lift as it climbs. The x position is absolute, not an offset.
class CameraLook final : public Platform::Component {
public:
    bool DrawGizmos = true;  ///< Kept for data; editor drawing only.
    bool LookY = false;      ///< Follow the sausage's height.
    bool LookX = false;      ///< Follow the sausage across.
    float XcamAngle = 4.0f;  ///< Degrees of turn at either side.
    float XcamPos = 1.0f;    ///< World units of shift at either side.
    float xMax = 10.0f;      ///< Distance from the centre, in world units, at which the side is reached.
    float YcamAngle = 4.0f;  ///< Degrees of tilt at the bottom and the top.
    float YcamPosMin = 1.0f; ///< Lift, world units, at the bottom.
    float YcamPosMax = 1.0f; ///< Lift, world units, at the top.
    float yMin = -5.0f;      ///< Height of the bottom, world units.
    float yMax = 20.0f;      ///< Height of the top, world units.
    float lerpSpeed = 2.0f;  ///< Share of the way to the aim covered per second.
    Platform::Ref<Platform::GameObject> target; ///< The tracked body part.

    float tarX = 0.0f;      ///< Working value: the tracked x, world units.
    float lerpX = 0.0f;     ///< Working value: where that x sits between the sides, 0..1.
    float rotY = 0.0f;      ///< Working value: the turn, degrees.
    float posX = 0.0f;      ///< Working value: the rig's x, world units.
    float tarY = 0.0f;      ///< Working value: the tracked height, world units.
    float lerpY = 0.0f;     ///< Working value: where that height sits between bottom and top, 0..1.
    float range = 0.0f;     ///< Working value: the span of heights, world units.
    float rotX = 0.0f;      ///< Working value: the tilt, degrees.
    float posY = 0.0f;      ///< Working value: the lift, world units.
    float startRotY = 0.0f; ///< The rig's pitch, degrees, when the player was initialised.
    float startPosY = 0.0f; ///< The rig's height then.

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Takes the player's tracked part and sets the rig towards it at once.
    void PlayerInitialized(PlayerController* player, Platform::Transform* part);

private:
    void Subscribe();
    void Unsubscribe();

    IGameService* _subscribedTo = nullptr;
    bool _started = false;
};
