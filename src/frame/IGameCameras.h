#pragma once

namespace Platform {
class Transform;
}

/// The gameplay views of a level's camera rig, by their index in the rig's list.
enum class GameCamera { Default = 0, SmallSausage = 1, Victory = 2, LongLevelTransition = 3 };

/// The level's camera rig as the player and the play area see it.
class IGameCameras {
public:
    virtual ~IGameCameras() = default;

    /// Makes one view live; the rig blends to it over the current blend time.
    virtual void SetCameraActive(GameCamera id) = 0;
    /// Switches to the victory view, blending over transitionTime seconds (0 cuts).
    virtual void VictoryCamera(float transitionTime) = 0;
    /// The body part the views track.
    virtual void InitPlayer(Platform::Transform* target) = 0;
    /// True while the level-start fly-over runs; touches on the play area are dropped meanwhile.
    [[nodiscard]] virtual bool IsCameraTransition() const = 0;
};
