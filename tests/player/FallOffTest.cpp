/*
 * Plays level 1 with a scripted flick that throws the sausage off the table, then checks the
 * defeat, its single analytics entry and the automatic reload as a restart.
 */
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "player/PlayerController.h"
#include "support/LevelLaunch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

int CountEvents(const Testing::TempFolder& save, const std::string& event) {
    std::ifstream file(save.Path() / "analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(file, line);) {
        // Each line of the log is a JSON object of its own; one without an event field yields an
        // empty name and is not counted.
        count += nlohmann::json::parse(line, nullptr, false).value("event", "") == event ? 1 : 0;
    }
    return count;
}

TEST(FallOff, AFlickOffTheTableLosesTheLevelAndReloadsIt) {
    Testing::LevelLaunch launch(1);
    ASSERT_TRUE(launch.Started());
    int loaded = 0;
    // Added after the launch has started, so the first load is not counted and a count of 1 means
    // the reload.
    ServicesEvents::OnSceneLoaded.Add([&loaded] { ++loaded; });
    // From the sausage on the left end of the table, hard up and to the left.
    launch.Play().Add({.At = 1.0, .Down = {0.164f, 0.44f}, .Moves = {{0.08f, 0.51f}}, .Up = {0.0f, 0.58f}});
    EXPECT_EQ(launch.Play().PlayUntil(8.0), Skewer::LevelPlay::Outcome::Defeat);
    EXPECT_EQ(CountEvents(launch.SaveFolder(), "level_fail"), 1);
    ASSERT_TRUE(launch.RunUntil([&] { return loaded == 1 && PlayerController::Instance != nullptr; }, 10.0))
        << "the level loads again";
    EXPECT_TRUE(Services::Scene()->IsRestart());
    EXPECT_FALSE(PlayerController::Instance->IsDead());
}

} // namespace
