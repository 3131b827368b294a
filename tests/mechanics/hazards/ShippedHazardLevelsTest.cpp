/*
 * Plays real levels from the data folder. One test replays stored solutions and demands both a
 * victory and that the level's mechanic was actually used on the way. The other plays a losing
 * flick and checks the defeat, the reload and an unchanged save file. Scenes are named in the
 * tests and turned into level numbers through the scene index, so a change in the order of levels
 * does not break them. Swipes are queued before the first frame, and the state is then polled
 * after each frame.
 */
#include "app/Solution.h"
#include "frame/ServicesEvents.h"
#include "mechanics/hazards/Basket.h"
#include "mechanics/hazards/BubbleObject.h"
#include "mechanics/hazards/DeathObject.h"
#include "mechanics/hazards/DestroyableObject.h"
#include "mechanics/hazards/Water.h"
#include "mechanics/hazards/toasterJump.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rope.h"
#include "support/LevelLaunch.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

nlohmann::json ReadData(const std::string& name) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/" + name);
    // With exceptions switched off, a missing or malformed file gives a discarded value instead of
    // throwing.
    return nlohmann::json::parse(file, nullptr, false);
}

/// The level number that plays a scene in the default order: its place among the level scenes.
int LevelNumberOf(const std::string& scene) {
    const nlohmann::json index = ReadData("scenes/index.json");
    int first = -1;
    for (size_t i = 0; i < index["scenes"].size(); ++i) {
        const std::string name = index["scenes"][i].value("name", "");
        if (name == "Level 001") {
            first = static_cast<int>(i);
        }
        if (name == scene) {
            // Counts from "Level 001" as 1: if that scene is at index 2, a scene at index 40 is
            // level 39. A scene listed before it, or not at all, gives -1.
            return first >= 0 ? static_cast<int>(i) - first + 1 : -1;
        }
    }
    return -1;
}

// The searches go through the scenes on each call, so no pointer is kept across frames in which an
// object may be destroyed.
template <typename T>
T* Find(Testing::LevelLaunch& launch) {
    return launch.Host().Engine().Scenes().FindObjectOfType<T>();
}

bool AnyRopeTorn(Testing::LevelLaunch& launch) {
    for (Platform::Rope* rope : launch.Host().Engine().Scenes().FindObjectsOfType<Platform::Rope>()) {
        for (int element = 0; element < rope->ElementCount(); ++element) {
            if (rope->IsTorn(element)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(ShippedHazardLevels, EachStoredRouteWinsThroughItsMechanic) {
    struct Case {
        const char* scene;
        const char* what;
        std::function<bool(Testing::LevelLaunch&)> used;
    };
    // The predicates test for null first, because the object may not be there on a given frame, as
    // with a bubble that has burst.
    const Case cases[] = {
        {"Level 039", "rides the bubble",
         [](auto& l) { return Find<BubbleObject>(l) != nullptr && Find<BubbleObject>(l)->Active(); }},
        {"Level 040", "floats in the water",
         [](auto& l) { return Find<Water>(l) != nullptr && Find<Water>(l)->BodyCount() > 0; }},
        {"Level 041", "is thrown by the toaster",
         [](auto& l) { return Find<toasterJump>(l) != nullptr && Find<toasterJump>(l)->Thrown(); }},
        {"Level 042", "is slammed through the hoop",
         [](auto& l) { return Find<Basket>(l) != nullptr && !Find<Basket>(l)->_torusCollider->Enabled(); }},
        {"Level 046", "falls once the saw cut the ropes", [](auto& l) { return AnyRopeTorn(l); }},
        {"Level 045", "breaks the glass wall",
         [](auto& l) {
             return Find<DestroyableObject>(l) != nullptr && Find<DestroyableObject>(l)->Broken();
         }},
    };
    for (const Case& c : cases) {
        auto solution = Skewer::Solution::Parse(ReadData(std::string("solutions/") + c.scene + ".json"));
        ASSERT_TRUE(solution) << c.scene;
        Testing::LevelLaunch launch(LevelNumberOf(c.scene));
        ASSERT_TRUE(launch.Started());
        ASSERT_EQ(launch.Play().Scene(), c.scene);
        for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
            // All swipes go in before the first frame; each carries its own time.
            launch.Play().Add(swipe);
        }
        bool used = false;
        while (launch.Play().Result() == Skewer::LevelPlay::Outcome::Playing &&
               launch.Play().SinceStart() < solution->VictoryWithin) {
            launch.Play().Frame();
            // Remembers that the mechanic worked at any moment. Asking only at the end would miss
            // a bubble that has burst or a rim that has closed again.
            used = used || c.used(launch);
        }
        EXPECT_EQ(launch.Play().Result(), Skewer::LevelPlay::Outcome::Victory) << c.scene;
        EXPECT_TRUE(used) << c.scene << ": the sausage " << c.what;
    }
}

TEST(ShippedHazardLevels, AFlatFlickIntoTheSawLosesAndTheLevelComesBackWithTheSaveUntouched) {
    Testing::LevelLaunch launch(LevelNumberOf("Level 036"));
    ASSERT_TRUE(launch.Started());
    ASSERT_EQ(launch.Play().Scene(), "Level 036");
    // Reads the file anew on each call, so the two results show what was on disk before and after
    // the defeat.
    const auto stored = [&] {
        std::ifstream file(launch.SaveFolder().Path() / "storage.json");
        return nlohmann::json::parse(file, nullptr, false);
    };
    const nlohmann::json before = stored();
    ASSERT_EQ(before.value("Level", 0), LevelNumberOf("Level 036"));

    // Once the sausage lies on the table, a flat flick to the right sends it into the saw rising from it.
    launch.Play().Add(
        {.At = 1.0, .Down = {0.2778f, 0.4623f}, .Moves = {{0.46f, 0.48f}}, .Up = {0.64f, 0.50f}});
    int loaded = 0;
    // Added after the launch, so the level's first load is not counted and any count above zero
    // means a later load. The lambda refers to a local counter and is removed before the test
    // ends.
    const int listener = ServicesEvents::OnSceneLoaded.Add([&loaded] { ++loaded; });
    bool sawHit = false;
    while (launch.Play().Result() == Skewer::LevelPlay::Outcome::Playing &&
           launch.Play().SinceStart() < 6.0) {
        launch.Play().Frame();
        // Polled on each frame while the level is being played, because the reload replaces the
        // blades and their collision times with them.
        for (const DeathObject* blade : launch.Host().Engine().Scenes().FindObjectsOfType<DeathObject>()) {
            sawHit = sawHit || blade->CollisionTime() > 0.0;
        }
    }
    EXPECT_EQ(launch.Play().Result(), Skewer::LevelPlay::Outcome::Defeat);
    EXPECT_TRUE(sawHit) << "killed by a saw, not by falling off";
    // Both conditions are needed: the scene may still be present from before the defeat, and a
    // load alone does not say which scene came.
    EXPECT_TRUE(launch.RunUntil(
        [&] { return loaded > 0 && launch.Host().Engine().Scenes().GetSceneByName("Level 036") != nullptr; },
        10.0))
        << "the level reloads";
    ServicesEvents::OnSceneLoaded.Remove(listener);
    // Compares the whole document, so a change to any stored value fails, not just one to the
    // level number.
    EXPECT_EQ(stored(), before);
}
