#pragma once

#include "frame/IGameCameras.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Camera;
class CameraRigController;
class Transform;
class VirtualCamera;
} // namespace Platform
class IGameService;

/// The camera rig of one level: four views indexed by GameCamera, of which the highest priority is
/// live, the victory view set up on the goal fork, and the fly-over that shows the goal of long levels.
class GameCameras final : public Platform::Component, public IGameCameras {
public:
    /// Views that make up a rig; the list has one per GameCamera.
    static constexpr int VIEW_COUNT = 4;
    /// Priority of the live view; the others sit at 0.
    static constexpr int LIVE_PRIORITY = 100;
    /// Share of the fly-back after which touches work again.
    static constexpr float TRANSITION_TOUCH_SHARE = 0.8f;

    /// The rig of the current level; null outside levels.
    static inline GameCameras* Instance = nullptr;

    std::vector<Platform::Ref<Platform::VirtualCamera>> Cameras; ///< Indexed by GameCamera.
    Platform::Ref<Platform::Camera> _mainCamera;                 ///< The real camera the views drive.
    float _blendTime = 1.0f;                                     ///< Seconds of a normal change of view.
    float _followSpeed = 25.0f;                             ///< Kept for data; the views follow directly.
    Platform::Ref<Platform::GameObject> _targetGroupTarget; ///< The point the views follow; moved to _target.
    bool _longLevelCameraTransition = false;                ///< This level starts by showing the goal.
    Platform::Ref<Platform::CameraRigController> _rigController; ///< Found on the main camera when not set.
    Platform::Ref<Platform::GameObject> _target;                 ///< The body part the views track.

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void SetCameraActive(GameCamera id) override;
    void VictoryCamera(float transitionTime) override;
    void InitPlayer(Platform::Transform* target) override;
    [[nodiscard]] bool IsCameraTransition() const override { return _isCameraTransition; }

    /// Once, at the first game init after the rig started: waits for the goal fork.
    void Initialization();
    /// Points the victory view at the goal fork and, on a long level entered afresh, starts the fly-over.
    void InitVictoryCamera(Platform::Transform* fork);

    /// The real camera.
    [[nodiscard]] Platform::Camera* Main() const { return _mainCamera.Get(); }
    /// A view of the list, or null when the list lacks it.
    [[nodiscard]] Platform::VirtualCamera* View(GameCamera id) const;

private:
    Platform::Routine LongLevelTransition();
    void SetBlendTime(float seconds);
    void Unsubscribe();
    /// Fits every view's field of view to the screen, from the lenses the views were authored with.
    void FitViewsToScreen();

    bool _isCameraTransition = false;
    GameCamera _sizeView = GameCamera::Default; ///< The view the player's size last asked for.
    IGameService* _forkSource = nullptr;        ///< Whose ForkInitialized is subscribed, if any.
    std::vector<float> _authoredFieldsOfView;   ///< Per view, degrees, for the reference screen.
    glm::ivec2 _fittedScreen{0, 0};             ///< Screen pixels the views were last fitted to.
};
