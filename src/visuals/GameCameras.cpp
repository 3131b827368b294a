/*
 * Holds the game's views and makes one live at a time by enabling it and raising its priority.
 * Start prepares the rig controller and records the authored fields of view, which are fitted
 * again whenever the screen size changes. The initialisation event leads to a subscription to the
 * game's fork event, whose handler aims the victory view and may start a fly-over from the goal
 * back to the play view. The rig's blend time is shared by all switches, so it is set just before
 * the switch it is meant for.
 */
#include "visuals/GameCameras.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRigController.h"
#include "platform/render/VirtualCamera.h"
#include "visuals/GameCameraController.h"

using namespace Platform;

void GameCameras::Awake() {
    Instance = this;
    Services::Register<IGameCameras>(this);
}

void GameCameras::Start() {
    if (!_rigController && _mainCamera) {
        _rigController = _mainCamera->GetComponent<CameraRigController>();
    }
    if (CameraRigController* rig = _rigController.Get()) {
        rig->DefaultBlendTime = _blendTime;
    } else {
        Debug::LogWarning("GameCameras: no rig controller on the main camera; the views drive nothing");
    }
    ServicesEvents::OnInit.Add(this, &GameCameras::Initialization);
    if (static_cast<int>(Cameras.size()) < VIEW_COUNT) {
        Debug::LogError("GameCameras: " + std::to_string(Cameras.size()) + " views, a rig needs " +
                        std::to_string(VIEW_COUNT));
    }
    // The loop begins at 1, so the object of view 0 keeps the active state it already has. Both
    // bounds are needed because a list that is too short is only logged above.
    for (int i = 1; i < VIEW_COUNT && i < static_cast<int>(Cameras.size()); ++i) {
        if (VirtualCamera* view = Cameras[i].Get()) {
            view->GetGameObject().SetActive(true);
        }
    }
    // Recorded before the first fit, because every fit starts from these values; starting from a
    // fitted angle would widen it again at each resize. A missing view adds 0 to keep the indices
    // in step with Cameras.
    for (const auto& view : Cameras) {
        _authoredFieldsOfView.push_back(view ? view->Lens.FieldOfView : 0.0f);
    }
    FitViewsToScreen();
}

void GameCameras::LateUpdate() {
    // A resized window or a turned phone must not crop the play area.
    if (_fittedScreen != glm::ivec2(Screen::Width(), Screen::Height())) {
        FitViewsToScreen();
    }
}

void GameCameras::FitViewsToScreen() {
    // Remembering the size here is what stops LateUpdate from fitting again until the size
    // changes.
    _fittedScreen = {Screen::Width(), Screen::Height()};
    for (size_t i = 0; i < Cameras.size() && i < _authoredFieldsOfView.size(); ++i) {
        if (VirtualCamera* view = Cameras[i].Get()) {
            view->Lens.FieldOfView = GameCameraController::FitFieldOfView(_authoredFieldsOfView[i],
                                                                          _fittedScreen.x, _fittedScreen.y);
        }
    }
}

void GameCameras::OnDisable() {
    // A fly-over cut short must not leave the touches blocked.
    if (_isCameraTransition) {
        _isCameraTransition = false;
        SetBlendTime(_blendTime);
    }
}

void GameCameras::OnDestroy() {
    Unsubscribe();
    Services::Unregister<IGameCameras>(this);
    // Another object may have taken Instance in its own Awake, and that one must stay registered.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GameCameras::Unsubscribe() {
    ServicesEvents::OnInit.Remove(this, &GameCameras::Initialization);
    // The stored pointer is used only if it is still the current game service; otherwise it is
    // just forgotten.
    if (_forkSource != nullptr && _forkSource == Services::Game()) {
        _forkSource->ForkInitialized().Remove(this, &GameCameras::InitVictoryCamera);
    }
    _forkSource = nullptr;
}

void GameCameras::FixedUpdate() {
    GameObject* target = _target.Get();
    GameObject* point = _targetGroupTarget.Get();
    if (target != nullptr && point != nullptr) {
        // Only the position is copied, so the point keeps its own rotation. It is refreshed on
        // each fixed step while both objects exist.
        point->GetTransform().SetPosition(target->GetTransform().Position());
    }
}

VirtualCamera* GameCameras::View(GameCamera id) const {
    // An id with no matching entry gives null, so callers must test the result.
    const auto index = static_cast<size_t>(id);
    return index < Cameras.size() ? Cameras[index].Get() : nullptr;
}

void GameCameras::SetBlendTime(float seconds) {
    if (CameraRigController* rig = _rigController.Get()) {
        rig->DefaultBlendTime = seconds;
    }
}

void GameCameras::SetCameraActive(GameCamera id) {
    // Remembers which of the two play views was asked for last, so that the fly-over knows where
    // to return. Victory and transition views do not change it.
    if (id == GameCamera::Default || id == GameCamera::SmallSausage) {
        _sizeView = id;
    }
    // Every view is switched off first, so at most one is enabled afterwards. An id without a view
    // leaves them all off.
    for (const auto& view : Cameras) {
        if (VirtualCamera* camera = view.Get()) {
            camera->SetEnabled(false);
            camera->SetPriority(0);
        }
    }
    if (VirtualCamera* live = View(id)) {
        live->SetPriority(LIVE_PRIORITY);
        live->SetEnabled(true);
    }
}

void GameCameras::VictoryCamera(float transitionTime) {
    // Set before the switch so that the rig has this time when the live view changes; it stays in
    // force until something sets another.
    SetBlendTime(transitionTime);
    SetCameraActive(GameCamera::Victory);
}

void GameCameras::InitPlayer(Transform* target) {
    _target = target != nullptr ? &target->GetGameObject() : nullptr;
}

void GameCameras::Initialization() {
    // The handler removes itself, so it runs for one initialisation only. The null test on
    // _forkSource below keeps the fork handler from being added twice.
    ServicesEvents::OnInit.Remove(this, &GameCameras::Initialization);
    if (IGameService* game = Services::Game(); game != nullptr && _forkSource == nullptr) {
        game->ForkInitialized().Add(this, &GameCameras::InitVictoryCamera);
        _forkSource = game;
    }
}

void GameCameras::InitVictoryCamera(Transform* fork) {
    if (_forkSource != nullptr) {
        _forkSource->ForkInitialized().Remove(this, &GameCameras::InitVictoryCamera);
    }
    // Must be read before _forkSource is cleared on the next line. It selects which pair of win
    // size and offset the victory view gets.
    const bool stage = _forkSource != nullptr && _forkSource->IsStage();
    _forkSource = nullptr;
    GameObject* goal = fork != nullptr ? &fork->GetGameObject() : nullptr;
    const GameSettings& settings = Configs::Game.Get();
    if (VirtualCamera* victory = View(GameCamera::Victory)) {
        victory->SetFollow(goal);
        victory->Lens.OrthographicSize = stage ? settings.CameraWinSizeStage : settings.CameraWinSize;
        victory->FollowOffset = stage ? settings.CameraWinOffsetStage : settings.CameraWinOffset;
    }
    const ISceneService* scene = Services::Scene();
    const bool restart = scene != nullptr && scene->IsRestart();
    // The fly-over is skipped on a restart, and the live view then stays as it is. With no scene
    // service the level counts as a first start.
    if (!restart && _longLevelCameraTransition) {
        if (VirtualCamera* transition = View(GameCamera::LongLevelTransition)) {
            transition->SetFollow(goal);
        }
        StartRoutine(LongLevelTransition());
    }
}

Routine GameCameras::LongLevelTransition() {
    const GameSettings& settings = Configs::Game.Get();
    // One copy serves both the blend and the wait below, so the two stay in proportion.
    const float flyBack = settings.LongLevelTransitionTime;
    _isCameraTransition = true;
    // A blend time of zero makes the first switch a cut: the level opens on the goal instead of
    // gliding there.
    SetBlendTime(0.0f);
    SetCameraActive(GameCamera::LongLevelTransition);
    // This wait runs on real time, so slowing or pausing game time does not hold the view at the
    // goal.
    co_await WaitForSecondsRealtime(settings.LongLevelStartTransitionDelay);
    SetBlendTime(flyBack);
    SetCameraActive(_sizeView);
    // The flag stays set for this share of the flight back. Only after it do the usual blend time
    // and the touches return, so restoring the time earlier would change it while the flight is
    // being set up.
    co_await WaitForSecondsRealtime(TRANSITION_TOUCH_SHARE * flyBack);
    SetBlendTime(_blendTime);
    _isCameraTransition = false;
}

REFLECT_COMPONENT(GameCameras) {
    type.Field("Cameras", &GameCameras::Cameras)
        .Field("_mainCamera", &GameCameras::_mainCamera)
        .Field("_blendTime", &GameCameras::_blendTime)
        .Field("_followSpeed", &GameCameras::_followSpeed)
        .Field("_targetGroupTarget", &GameCameras::_targetGroupTarget)
        .Field("_longLevelCameraTransition", &GameCameras::_longLevelCameraTransition)
        .Field("_rigController", &GameCameras::_rigController)
        .Field("_target", &GameCameras::_target)
        .Operation("VictoryCamera", &GameCameras::VictoryCamera);
}
