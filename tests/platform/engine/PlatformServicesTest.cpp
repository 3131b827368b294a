/*
 * Exercises engine services that need no scene: random numbers, animation curves, noise, saved
 * files, preferences and data files. Nearly all tests go through the fixture's engine, whose two
 * folders, `data` for shipped input and `persistent` for saved state, are filled by the test and
 * then read back through the service. Saved-file tests share one idea, that a name holds either
 * its complete old text or its complete new text. The preferences test also replaces the engine
 * over the same folders, so what it reads afterwards can only have come from disk.
 */
#include "EngineFixture.h"

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"

#include <set>

using namespace Platform;

namespace {
// Adds nothing to the fixture; GoogleTest takes the suite name from the class, so these tests can
// be filtered on their own.
class PlatformServicesTest : public Testing::EngineTest {};
} // namespace

TEST_F(PlatformServicesTest, RandomRangesFollowTheirBoundsAndRepeatForASeed) {
    std::set<int> seen;
    // With three possible values, the chance that 2000 fair draws miss one is negligible, so the
    // size check below does not fail by bad luck.
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the upper bound of an integer range is excluded";
        seen.insert(n);
        const float f = Random::Range(0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        // Unlike the integer overload, the float range may return its upper bound.
        ASSERT_LE(f, 0.5f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty range returns its lower bound. The next range, from -3 up to but not including -2,
    // holds only -3.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    Random::InitState(42);
    // A wide range keeps the comparison meaningful: two unrelated draws would agree about once in
    // a million.
    const int a = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST_F(PlatformServicesTest, CurvesInterpolateWithTangentsAndClamp) {
    // Runs from value 0 at time 0 to value 4 at time 2, a slope of 2, so time 1 gives 2. Times
    // outside the keys hold the nearest end value, 0 or 4, instead of extending the line.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(5), 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // A cubic with flat ends follows 3t² - 2t³: 0.5 at the middle, but only 0.028 at 0.1.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "flat tangents start slowly";
    // Both tangents inside the segment are 3 and the outer ones 0. A cubic Hermite segment then
    // gives about 0.244 at 0.1; taking the outer tangents by mistake would give 0.028 and fail the
    // check.
    const AnimationCurve steep({{0, 0, 0, 3}, {1, 1, 3, 0}});
    EXPECT_GT(steep.Evaluate(0.1f), 0.1f);
    // A curve without keys evaluates to 0 at the time asked for.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST_F(PlatformServicesTest, PerlinNoiseIsSmoothRepeatableAndInRange) {
    // Each extreme starts at the opposite end of the expected range, so samples inside it pull
    // both into place.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 500; ++i) {
        // The 0.37 stride mostly lands between whole coordinates. Gradient noise has the same
        // value at every whole-numbered point, so a whole stride would hide much of its variation.
        const float x = i * 0.37f;
        const float v = Mathf::PerlinNoise(x, x * 0.5f + 3);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Moving 0.001 may change the value by less than 0.01, which would expose a jump at a cell
        // border.
        EXPECT_LT(std::abs(Mathf::PerlinNoise(x + 0.001f, x * 0.5f + 3) - v), 0.01f);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GT(highest - lowest, 0.4f) << "noise that hardly varies is no noise";
    EXPECT_EQ(Mathf::PerlinNoise(1.5f, 2.25f), Mathf::PerlinNoise(1.5f, 2.25f));
}

TEST_F(PlatformServicesTest, PersistentFilesAreWrittenWholeAndNamesStayInTheFolder) {
    PersistentData& files = engine->Persistent();
    ASSERT_TRUE(files.WriteAllText("save.json", "{\"a\":1}"));
    EXPECT_EQ(files.ReadAllText("save.json").Value(), "{\"a\":1}");
    // The new text goes through a neighbour named after the target plus ".tmp"; a successful write
    // must not leave it behind.
    EXPECT_FALSE(files.Exists("save.json.tmp"));
    // Names are single file names: parent steps, absolute paths and even plain subfolders are
    // refused, for reading as well as writing. /etc/passwd normally exists on Linux, so its failed
    // read shows a refusal and not just a missing file.
    for (const char* bad : {"../escape.txt", "/etc/passwd", "a/b.txt", ".."}) {
        EXPECT_FALSE(files.WriteAllText(bad, "x")) << bad;
        EXPECT_FALSE(files.ReadAllText(bad)) << bad;
    }
    ASSERT_TRUE(files.Rename("save.json", "old.json"));
    EXPECT_FALSE(files.Exists("save.json"));
    ASSERT_TRUE(files.Delete("old.json"));
    EXPECT_FALSE(files.Exists("old.json"));
}

TEST_F(PlatformServicesTest, WritesWithoutTheFlushStillReplaceWhole) {
    PersistentData& files = engine->Persistent();
    files.SetFlushWrites(false);
    ASSERT_TRUE(files.WriteAllText("save.json", "old"));
    // The second write is the one that matters, since it has to replace an existing file, not
    // create one.
    ASSERT_TRUE(files.WriteAllText("save.json", "new"));
    EXPECT_EQ(files.ReadAllText("save.json").Value(), "new");
    EXPECT_FALSE(files.Exists("save.json.tmp"));
}

TEST_F(PlatformServicesTest, AppendedLinesReachTheFileAtOnceAndFollowItsReplacement) {
    PersistentData& files = engine->Persistent();
    ASSERT_TRUE(files.AppendLine("log.jsonl", "one"));
    ASSERT_TRUE(files.AppendLine("log.jsonl", "two"));
    // Read back with no closing or flushing call in between, so each append must be visible as
    // soon as it returns.
    EXPECT_EQ(files.ReadAllText("log.jsonl").Value(), "one\ntwo\n");
    // Deleting, rewriting and renaming each put another file, or none, behind the name. An append
    // handle kept open across them would, on POSIX systems, go on writing to the old file, so each
    // is followed by an append and a read by name.
    ASSERT_TRUE(files.Delete("log.jsonl"));
    ASSERT_TRUE(files.AppendLine("log.jsonl", "three"));
    EXPECT_EQ(files.ReadAllText("log.jsonl").Value(), "three\n");
    ASSERT_TRUE(files.WriteAllText("log.jsonl", "whole\n"));
    ASSERT_TRUE(files.AppendLine("log.jsonl", "four"));
    EXPECT_EQ(files.ReadAllText("log.jsonl").Value(), "whole\nfour\n");
    ASSERT_TRUE(files.Rename("log.jsonl", "old.jsonl"));
    ASSERT_TRUE(files.AppendLine("log.jsonl", "five"));
    EXPECT_EQ(files.ReadAllText("log.jsonl").Value(), "five\n");
    // The renamed file must not have received "five".
    EXPECT_EQ(files.ReadAllText("old.jsonl").Value(), "whole\nfour\n");
    // Removed by someone else, and a folder in its place: the append fails instead of writing nowhere.
    std::filesystem::remove(files.PathOf("log.jsonl"));
    std::filesystem::create_directory(files.PathOf("log.jsonl"));
    EXPECT_FALSE(files.AppendLine("log.jsonl", "six"));
}

TEST(PersistentData, OnlyFoldersInsideTheTemporaryFolderAreTemporary) {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    struct Case {
        std::filesystem::path Folder;
        bool Temporary;
    };
    // Only paths strictly below the temporary folder count, and they need not exist. With /tmp as
    // that folder, /tmp/x/../.. resolves to the root, and /tmp-not-inside shares the leading text
    // but not the folder, so a plain prefix comparison would get both wrong.
    for (const auto& [folder, expected] : {Case{temporary / "skewer-run", true},
                                           {temporary / "a" / "b", true},
                                           {temporary, false},
                                           {temporary / "x" / ".." / "..", false},
                                           {temporary.string() + "-not-inside", false},
                                           {"/home/player/.local/share/skewer", false},
                                           {"", false}}) {
        EXPECT_EQ(PersistentData::IsTemporary(folder), expected) << folder;
    }
}

TEST_F(PlatformServicesTest, AFailedWriteKeepsThePreviousFile) {
    PersistentData& files = engine->Persistent();
    ASSERT_TRUE(files.WriteAllText("save.json", "old"));
    // A folder where the temporary file goes makes the write fail, even for root.
    std::filesystem::create_directory(files.PathOf("save.json.tmp"));
    // The write has to fail while it prepares the temporary file, before save.json is touched, and
    // report that to the caller.
    EXPECT_FALSE(files.WriteAllText("save.json", "new"));
    EXPECT_EQ(files.ReadAllText("save.json").Value(), "old");
}

TEST_F(PlatformServicesTest, PreferencesSurviveANewEngineAndBrokenFilesStartEmpty) {
    engine->Prefs().SetString("sceneName", "Level 3");
    engine->Prefs().SetInt("count", 4);
    EXPECT_TRUE(engine->Prefs().HasKey("count"));
    engine->Prefs().DeleteKey("count");
    // Destroys the old engine first; assigning directly would build the new one while the old one
    // still existed. No save call is made, so the setters or the shutdown must have stored the
    // values.
    engine.reset();
    engine =
        std::make_unique<Engine>(EngineSettings{.DataDir = data.Path(), .PersistentDir = persistent.Path()});
    EXPECT_EQ(PlayerPrefs::Current().GetString("sceneName"), "Level 3");
    // The fallback -1 differs from the 4 stored earlier, so it proves that the deletion was saved
    // too.
    EXPECT_EQ(PlayerPrefs::Current().GetInt("count", -1), -1);
    EXPECT_EQ(PlayerPrefs::Current().GetFloat("sceneName", 2.5f), 2.5f)
        << "a value of another type reads as the fallback";

    // Written while the engine still runs: if its shutdown saved unchanged preferences over this
    // text, "sceneName" would come back and the last check would fail.
    persistent.Write("prefs.json", "{ not json");
    engine.reset();
    engine =
        std::make_unique<Engine>(EngineSettings{.DataDir = data.Path(), .PersistentDir = persistent.Path()});
    EXPECT_FALSE(PlayerPrefs::Current().HasKey("sceneName"));
}

TEST_F(PlatformServicesTest, ResourcesFindNamesWithOrWithoutExtensionInsideTheDataFolder) {
    data.Write("config/GameSettings.json", "{ \"Speed\": 2 }");
    data.Write("ForbiddenWords.txt", "bad\nworse\n");
    Resources& assets = engine->Assets();
    auto settings = assets.LoadJson("config/GameSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings.Value())["Speed"], 2);
    EXPECT_EQ(assets.LoadText("ForbiddenWords").Value(), "bad\nworse\n");
    EXPECT_FALSE(assets.LoadText("../outside"));
    EXPECT_FALSE(assets.LoadText("/etc/hostname"));
    // Listed names are relative to the data folder and keep their extension. Bad.json is written
    // only afterwards, or it would appear here as well.
    EXPECT_EQ(assets.List("config"), (std::vector<std::string>{"config/GameSettings.json"}));
    data.Write("config/Bad.json", "[1, 2");
    auto bad = assets.LoadJson("config/Bad");
    ASSERT_FALSE(bad);
    // The error names the document as the caller asked for it, without the extension.
    EXPECT_NE(bad.Error().find("config/Bad"), std::string::npos);
}
