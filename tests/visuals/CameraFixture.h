#pragma once

#include "frame/Configs.h"
#include "frame/IGameCameras.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRigController.h"
#include "platform/render/VirtualCamera.h"
#include "support/FakeGameService.h"
#include "support/TempFolder.h"
#include "visuals/GameCameras.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace Testing {

/// A scene service that only answers whether the level was entered by a restart.
class RestartFlag final : public ISceneService {
public:
    bool Restart = false;
    void BeginLoadScene(int, bool) override {}
    void UnloadCurrentScene() override {}
    Platform::Routine LoadScene(int, bool, bool) override { co_return; }
    [[nodiscard]] int BuildIndex() const override { return -1; }
    [[nodiscard]] int ActiveSceneBuildIndex() const override { return -1; }
    [[nodiscard]] bool IsRestart() const override { return Restart; }
};

/// A headless engine on the shipped data with the manual clock, the fake game and scene services, and a
/// level camera rig as the levels author it: a main camera with its rig controller, and a "CameraRig"
/// with the four views (only Default live; the others on inactive objects) and the GameCameras.
class CameraTest : public ::testing::Test {
protected:
    /// Where each view stands when it follows nothing, by GameCamera.
    static constexpr std::array<glm::vec3, 4> VIEW_AT{glm::vec3(0, 2, -17), glm::vec3(0, 1, -12),
                                                      glm::vec3(5, 5, -5), glm::vec3(-5, 5, -5)};
    static constexpr glm::vec3 LONG_LEVEL_OFFSET{0, 3, -20};
    static constexpr double FRAME = 0.05; ///< Seconds of real time per frame.

    void SetUp() override {
        engine = std::make_unique<Platform::Engine>(
            Platform::EngineSettings{.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path()});
        Services::Register<IGameService>(&game);
        Services::Register<ISceneService>(&scene);
        GameSettings settings;
        settings.CameraWinSize = 6.0f;
        settings.CameraWinSizeStage = 7.0f;
        settings.CameraWinOffset = {0, 1.5f, -10};
        settings.CameraWinOffsetStage = {0, 2, -12};
        settings.LongLevelStartTransitionDelay = 3.0f;
        settings.LongLevelTransitionTime = 1.5f;
        Configs::Game.Set(settings);
        Platform::Screen::SetSize(540, 960);
    }

    void TearDown() override {
        engine.reset();
        Services::Unregister<IGameService>(&game);
        Services::Unregister<ISceneService>(&scene);
        Configs::ResetAll();
        ServicesEvents::ClearAll();
        Norvo::Storage::Storage::Forget();
    }

    /// Builds the rig; it starts on the next frame.
    GameCameras* BuildRig(bool longLevel = false) {
        auto* cameraObject = Platform::GameObject::Create("Main Camera");
        cameraObject->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
        cameraObject->GetTransform().SetPosition(VIEW_AT[0]);
        main = cameraObject->AddComponent<Platform::Camera>();
        main->FieldOfView = 50.0f;
        rigController = cameraObject->AddComponent<Platform::CameraRigController>();

        rigObject = Platform::GameObject::Create("CameraRig");
        auto* point = Platform::GameObject::Create("Target");
        point->GetTransform().SetParent(&rigObject->GetTransform());
        rig = rigObject->AddComponent<GameCameras>();
        rig->_mainCamera = main;
        rig->_targetGroupTarget = point;
        rig->_longLevelCameraTransition = longLevel;
        const char* names[] = {"Default", "SmallSausage", "Victory", "LongLevelTransition"};
        for (int i = 0; i < 4; ++i) {
            auto* object = Platform::GameObject::Create(names[i]);
            object->GetTransform().SetParent(&rigObject->GetTransform());
            object->GetTransform().SetPosition(VIEW_AT[i]);
            object->SetActive(i == 0);
            auto* view = object->AddComponent<Platform::VirtualCamera>();
            view->Lens.FieldOfView = 50.0f;
            view->Priority = i == 0 ? GameCameras::LIVE_PRIORITY : 0;
            view->SetEnabled(i == 0);
            rig->Cameras.emplace_back(view);
        }
        rig->Cameras[3]->FollowOffset = LONG_LEVEL_OFFSET;
        return rig;
    }

    /// A stand-in for the goal fork.
    Platform::Transform* Fork(glm::vec3 at) {
        auto* fork = Platform::GameObject::Create("Fork");
        fork->GetTransform().SetPosition(at);
        return &fork->GetTransform();
    }

    void Frames(int count) { engine->RunFrames(count, FRAME); }
    /// Runs whole frames for about this many real seconds.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5)); }

    [[nodiscard]] glm::vec3 CameraAt() const { return main->GetTransform().Position(); }
    [[nodiscard]] Platform::VirtualCamera* View(GameCamera id) const { return rig->View(id); }

    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
    FakeGameService game;
    RestartFlag scene;
    Platform::Camera* main = nullptr;
    Platform::CameraRigController* rigController = nullptr;
    Platform::GameObject* rigObject = nullptr;
    GameCameras* rig = nullptr;
};

/// Distance-based match for world points.
inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    if (glm::distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace Testing
