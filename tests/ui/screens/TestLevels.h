/*
 * Lets a test run a levels service on its own level order and events, handed over as callbacks
 * that the service reads its data from.
 */
#pragma once

#include "persistence/RemoteSpecialLevelsData.h"
#include "persistence/Storage.h"
#include "platform/engine/GameObject.h"
#include "play/LevelEvent.h"
#include "play/LevelsData.h"
#include "play/LevelsService.h"

#include <memory>
#include <vector>

namespace Testing {

/// A levels service on a level order and events of the test's own, on an object of the scene.
class TestLevels {
public:
    LevelsService& Use(Platform::Scene& scene, std::vector<std::vector<int>> order,
                       std::vector<LevelEvent> events = {}) {
        auto data = std::make_shared<LevelsData>();
        data->OrderOfLevels = std::move(order);
        data->OrderOfEvents = std::move(events);
        LevelsService* levels =
            Platform::GameObject::Create("Levels", &scene)
                ->AddComponent<LevelsService>(LevelsService::Sources{
                    .Levels = [data] { return std::shared_ptr<const LevelsData>(data); },
                    .SpecialLevels = [this]() -> const RemoteSpecialLevelsData& { return _special; },
                    .Stored = []() -> const StorageData& { return Norvo::Storage::Storage::Data(); },
                    .LoopLevelsAfter = [] { return 0; }});
        // Loads only after the sources are in place, so the returned service is ready to use.
        levels->LoadData();
        return *levels;
    }

private:
    RemoteSpecialLevelsData _special;
};

} // namespace Testing
