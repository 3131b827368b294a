/*
 * Checks small helpers: rounding, range mapping, averages, formatting, scene names, lookups by
 * type, transform resets, frame waits and the component that sets the frame rate. The plain
 * functions are called directly, several from tables of cases. Those that need objects, routines
 * or an engine setting run on an engine fixture, where the wait test steps the frames itself to
 * know on which one a routine resumes.
 */
#include "frame/DataUtils.h"
#include "frame/ExtensionMethods.h"
#include "frame/TargetFramerate.h"
#include "frame/Utility.h"
#include "frame/Waits.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

TEST(ExtensionMethods, RoundToLargestIntIsTheCeiling) {
    struct Case {
        float in;
        int out;
    };
    // The ceiling goes towards positive infinity, so -2.5 gives -2 while a whole -3.0 stays -3.
    // FloorToInt below takes the same -2.5 to -3.
    for (auto [in, out] : {Case{2.0f, 2}, {2.1f, 3}, {-2.5f, -2}, {-3.0f, -3}, {0.0f, 0}, {0.999f, 1}}) {
        EXPECT_EQ(ExtensionMethods::RoundToLargestInt(in), out) << in;
    }
    EXPECT_EQ(ExtensionMethods::FloorToInt(-2.5f), -3);
}

TEST(ExtensionMethods, MapsBetweenRangesWithoutClamping) {
    EXPECT_FLOAT_EQ(ExtensionMethods::Map(15, 10, 20, 0, 100), 50);
    // 30 lies two range widths above the start, (30 - 10) / (20 - 10) = 2, so the result runs past
    // 100 to 200.
    EXPECT_FLOAT_EQ(ExtensionMethods::Map(30, 10, 20, 0, 100), 200);
    // 4 + 0.25 * (8 - 4) = 5, and Map01Out goes the other way: (5 - 4) / (8 - 4) = 0.25.
    EXPECT_FLOAT_EQ(ExtensionMethods::Map01In(0.25f, 4, 8), 5);
    EXPECT_FLOAT_EQ(ExtensionMethods::Map01Out(5, 4, 8), 0.25f);
    EXPECT_FLOAT_EQ(ExtensionMethods::Clamp01(1.5f), 1);
}

TEST(ExtensionMethods, AverageOfPointsAndOfNone) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {2, 4, 6}, {4, 2, 0}};
    EXPECT_EQ(ExtensionMethods::Average(points), glm::vec3(2, 2, 2));
    // No points give the zero vector instead of a division by zero.
    EXPECT_EQ(ExtensionMethods::Average({}), glm::vec3(0));
}

TEST(ExtensionMethods, FormatIsPositionalAndSurvivesBadFormats) {
    EXPECT_EQ(ExtensionMethods::Format("{1} of {0}", 10, "LEVEL"), "LEVEL of 10");
    // There is an argument for {0} but none for {2}. The whole format then comes back untouched,
    // with {0} left unfilled too, and nothing is thrown.
    EXPECT_EQ(ExtensionMethods::Format("{0} {2}", 1), "{0} {2}");
}

TEST(Utility, SceneNameIsTheLastSegmentWithoutItsExtension) {
    struct Case {
        const char* path;
        const char* name;
    };
    // A dot in a folder name is not an extension, so "a/b.c/Level" gives "Level". Only the last
    // dot of the segment cuts: "Archive.v2.scene" keeps its ".v2".
    for (auto [path, name] : {Case{"Assets/Scenes/Levels/Level 3.scene", "Level 3"},
                              {"Level 3.scene", "Level 3"},
                              {"a/b.c/Level", "Level"},
                              {"Levels/Archive.v2.scene", "Archive.v2"},
                              {"", ""}}) {
        EXPECT_EQ(Utility::GetSceneNameFromScenePath(path), name) << path;
    }
}

TEST(DataUtils, FindsTheFirstEntryOfAType) {
    std::vector<UnlockMechanicData> mechanics(3);
    mechanics[0].Type = MechanicType::Saw;
    mechanics[1].Type = MechanicType::Fan;
    mechanics[1].Name = "first fan";
    mechanics[2].Type = MechanicType::Fan;
    EXPECT_EQ(DataUtils::GetMechanicDataByType(mechanics, MechanicType::Fan)->Name, "first fan");
    // A type without an entry gives null, as does an empty list, so callers have to check before
    // they use the result.
    EXPECT_EQ(DataUtils::GetMechanicDataByType(mechanics, MechanicType::Portal), nullptr);
    EXPECT_EQ(DataUtils::GetLocationDataByType({}, LocationType::Garage), nullptr);
}

namespace {

class FrameUtilitiesTest : public Testing::EngineTest {};

// The wait is passed as a function pointer so one routine serves both kinds. resumedOn is a
// reference held by the routine, so the caller's variable must live until it ends; it keeps its
// old value until the wait is over.
Platform::Routine WaitThen(Platform::WaitAwaiter (*wait)(int), int frames, std::int64_t& resumedOn) {
    co_await wait(frames);
    resumedOn = Platform::Time::FrameCount();
}

} // namespace

TEST_F(FrameUtilitiesTest, ResetPutsAnObjectOnItsParentWithUnitScale) {
    auto* parent = Platform::GameObject::Create("Parent");
    auto* child = Platform::GameObject::Create("Child");
    // The parent is moved and turned so that the child can reach (1, 2, 3) in the world only by
    // having its local position cleared.
    parent->GetTransform().SetPositionAndRotation({1, 2, 3}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    child->GetTransform().SetParent(&parent->GetTransform());
    child->GetTransform().SetLocalPosition({5, 5, 5});
    child->GetTransform().SetLocalScale({3, 3, 3});

    ExtensionMethods::ResetLocal(child->GetTransform());
    EXPECT_LT(glm::length(child->GetTransform().Position() - glm::vec3(1, 2, 3)), 1e-5f);
    EXPECT_LT(glm::length(child->GetTransform().LocalPosition()), 1e-5f);
    EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(1));

    ExtensionMethods::Reset(parent->GetTransform(), nullptr);
    EXPECT_EQ(parent->GetTransform().Position(), glm::vec3(0));
}

TEST_F(FrameUtilitiesTest, WaitsCountFramesAndPhysicsStepsFromWhenTheyWereMade) {
    // Binary fractions, so the clocks add up exactly.
    constexpr double FRAME = 0.125;
    Platform::Time::SetFixedDeltaTime(0.03125f); // four steps a frame
    auto* owner = Platform::GameObject::Create("Owner")->AddComponent<Platform::Component>();
    engine->RunFrames(1, FRAME);
    std::int64_t frames = 0, steps = 0;
    const std::int64_t start = Platform::Time::FrameCount();
    owner->StartRoutine(WaitThen(&WaitForUpdates, 3, frames));
    // Six steps at four a frame: the first frame covers steps 1 to 4 and the second reaches the
    // sixth, so this routine resumes on start + 2, one frame before the one that waits for three
    // updates.
    owner->StartRoutine(WaitThen(&WaitForFixedUpdates, 6, steps));
    engine->RunFrames(1, FRAME);
    EXPECT_EQ(steps, 0); // four steps so far
    engine->RunFrames(1, FRAME);
    EXPECT_EQ(steps, start + 2);
    EXPECT_EQ(frames, 0);
    engine->RunFrames(1, FRAME);
    EXPECT_EQ(frames, start + 3);
}

class TargetFramerateTest : public Testing::EngineTest {};

TEST_F(TargetFramerateTest, CreatingItSetsTheEnginesFrameRateToItsField) {
    // Shows that the 60 seen next comes from the component and not from the engine's default.
    EXPECT_LE(engine->TargetFrameRate(), 0) << "no cap of its own";
    Platform::GameObject::Create("Rate")->AddComponent<TargetFramerate>();
    EXPECT_EQ(engine->TargetFrameRate(), 60);

    // The scene gives the field a value other than 60. It must be in place before the component
    // passes it on, or the rate would stay at 60.
    data.Write(
        "scenes/S.json",
        R"({ "objects": [ { "name": "Rate", "components": [ { "type": "TargetFramerate", "_frameRate": 30 } ] } ] })");
    data.Write("scenes/index.json", R"({ "scenes": [ { "name": "S", "file": "scenes/S.json" } ] })");
    // LoadScene takes an index into the build list, so the list has to be loaded first.
    ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json"));
    ASSERT_TRUE(engine->Scenes().LoadScene(0));
    EXPECT_EQ(engine->TargetFrameRate(), 30);
}
