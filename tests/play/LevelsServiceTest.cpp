/*
 * Checks how a level number maps to a scene of a finite order that may repeat, and what the
 * service derives from that. Episodes builds the order, Levels puts a service over it whose
 * callbacks read the fixture's own fields, and the tests compare the results with rows worked out
 * by hand. Because of the callbacks, a test can change special levels or stored progress after
 * construction. Event queries come after LoadData.
 */
#include "play/LevelsService.h"
#include "play/EpisodeInfo.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

/// A levels service over a given order, special levels and stored record.
struct Levels {
    // The callbacks capture this, so a Levels must stay where it was built: a copied or moved one
    // would hold a service that still reads the old object.
    explicit Levels(LevelsData data, int loopLevelsAfter)
        : Data(std::make_shared<LevelsData>(std::move(data))), LoopLevelsAfter(loopLevelsAfter),
          Service({.Levels = [this] { return Data; },
                   .SpecialLevels = [this]() -> const RemoteSpecialLevelsData& { return Special; },
                   .Stored = [this]() -> const StorageData& { return Stored; },
                   .LoopLevelsAfter = [this] { return LoopLevelsAfter; }}) {}

    std::shared_ptr<LevelsData> Data;
    int LoopLevelsAfter;
    RemoteSpecialLevelsData Special;
    StorageData Stored;
    // Declared last, so the fields its callbacks read are built before it and destroyed after it.
    LevelsService Service;
};

// One inner list is one episode of scene indices in play order; level numbers run on across the
// episodes, starting from 1.
LevelsData Episodes(std::vector<std::vector<int>> order, std::vector<LevelEvent> events = {}) {
    LevelsData data;
    data.OrderOfLevels = std::move(order);
    data.OrderOfEvents = std::move(events);
    return data;
}

} // namespace

TEST(LevelsService, TheDefaultOrderPlaysEveryLevelSceneOnceWithoutEpisodes) {
    Levels levels(LevelsService::DefaultOrder(30), 0);
    for (int level = 1; level <= 30; ++level) {
        int cycles = 0, notUsing = 0;
        EXPECT_EQ(levels.Service.GetLevelIndex(level, cycles, notUsing), level - 1);
        EXPECT_EQ(cycles, 1);
        EpisodeInfo info;
        info.Init(levels.Service, level);
        // Length -1 marks an order without episodes; the index is then the zero-based level.
        EXPECT_EQ(info.EpisodeLength, -1);
        EXPECT_EQ(info.EpisodeIndex, level - 1);
        EXPECT_FALSE(info.IsStage());
    }
}

TEST(LevelsService, LoopingRepeatsOnlyTheLaterLevels) {
    // Flattened, the order is 4, 5, 6, 1, 2. After level 5 the last two repeat: level 6 is scene 1
    // in cycle 2, level 8 is scene 1 in cycle 3. Level 0 wraps back to the end of the order, scene
    // 2.
    Levels levels(Episodes({{4, 5, 6}, {1, 2}}), 3);
    struct Case {
        int level, scene, cycles, notUsing;
    };
    for (auto [level, scene, cycles, notUsing] : {Case{0, 2, 1, 0},
                                                  {1, 4, 1, 0},
                                                  {2, 5, 1, 0},
                                                  {5, 2, 1, 0},
                                                  {6, 1, 2, 1},
                                                  {7, 2, 2, 1},
                                                  {8, 1, 3, 1}}) {
        int cyclesCount = 0, notUsingLevels = 0;
        EXPECT_EQ(levels.Service.GetLevelIndex(level, cyclesCount, notUsingLevels), scene) << level;
        EXPECT_EQ(cyclesCount, cycles) << level;
        EXPECT_EQ(notUsingLevels, notUsing) << level;
    }
}

TEST(LevelsService, AHundredLevelsLoopAfterFifty) {
    std::vector<int> order(100);
    for (int i = 0; i < 100; ++i) {
        order[static_cast<std::size_t>(i)] = 1000 + i;
    }
    Levels levels(Episodes({order}), 50);
    struct Case {
        int level, scene, cycles;
    };
    // Positions 50 to 99 repeat, so a later cycle is 50 levels long: 101 lands on position 50, 150
    // on 99, and 151 starts cycle 3.
    for (auto [level, scene, cycles] : {Case{101, 1050, 2}, {150, 1099, 2}, {151, 1050, 3}}) {
        int cyclesCount = 0, notUsing = 0;
        EXPECT_EQ(levels.Service.GetLevelIndex(level, cyclesCount, notUsing), scene) << level;
        EXPECT_EQ(cyclesCount, cycles) << level;
    }
}

TEST(LevelsService, ALoopSettingTooLargeForTheOrderRepeatsTheLastLevelInsteadOfFailing) {
    Levels levels(LevelsService::DefaultOrder(12), 50);
    int cycles = 0, notUsing = 0;
    EXPECT_EQ(levels.Service.GetLevelIndex(13, cycles, notUsing), 11);
    EXPECT_EQ(cycles, 2);
    EXPECT_EQ(levels.Service.GetLevelIndex(-3, cycles, notUsing), 8); // wraps like level 9
}

TEST(LevelsService, EpisodeInfoFollowsTheEpisodesAcrossRepeats) {
    Levels levels(Episodes({{4, 5, 6}, {1, 2}}), 3);
    struct Case {
        int level, episodeLevel, episodeIndex, length, stage;
    };
    // The index keeps rising over repeats. Level 9 is in cycle 3: two finished cycles of two
    // episodes, plus position 1, less the one episode that does not repeat, make 4. Its episode
    // began at level 8, hence stage 1.
    for (auto [level, episodeLevel, episodeIndex, length, stage] :
         {Case{2, 1, 0, 3, 1}, {4, 4, 1, 2, 0}, {6, 6, 2, 2, 0}, {9, 8, 4, 2, 1}}) {
        EpisodeInfo info;
        info.Init(levels.Service, level);
        EXPECT_EQ(info.EpisodeLevel, episodeLevel) << level;
        EXPECT_EQ(info.EpisodeIndex, episodeIndex) << level;
        EXPECT_EQ(info.EpisodeLength, length) << level;
        EXPECT_EQ(info.StageCount, length) << level;
        EXPECT_EQ(info.StageIndex, stage) << level;
        EXPECT_TRUE(info.IsStage());
    }
}

TEST(LevelsService, EpisodeArithmeticHoldsAtTheEndsOfTheLevelRange) {
    constexpr int MIN = std::numeric_limits<int>::min();
    constexpr int MAX = std::numeric_limits<int>::max();
    Levels plain(LevelsService::DefaultOrder(12), 4);
    EpisodeInfo first;
    first.Init(plain.Service, MIN);
    EXPECT_EQ(first.EpisodeIndex, MIN) << "no wrap to the top below the first level";

    // One level repeats: the cycle count is as large as the level number, and four episodes per cycle.
    Levels looping(Episodes({{0}, {1}, {2}, {3}}), 3);
    int cycles = 0, notUsing = 0;
    EXPECT_EQ(looping.Service.GetLevelIndex(MAX, cycles, notUsing), 3);
    // Level 5 is the first repeat and has cycle 2, so the cycle is the level less 3. Four episodes
    // for so many cycles exceed an int, and the episode index has to stop at MAX.
    EXPECT_EQ(cycles, MAX - 3);
    EpisodeInfo last;
    last.Init(looping.Service, MAX);
    EXPECT_EQ(last.EpisodeIndex, MAX);
    EXPECT_EQ(last.EpisodeLevel, MAX);
}

TEST(LevelsService, EventsByLevelAndByType) {
    Levels levels(Episodes({{0, 1}}, {{30, LevelEventType::Location, "Garage"},
                                      {10, LevelEventType::Location, "Kitchen"},
                                      {5, LevelEventType::Mechanic, "Fan"},
                                      {20, LevelEventType::Location, "Bedroom"},
                                      {5, LevelEventType::Boss, ""}}),
                  0);
    // Locations go in as 30, 10, 20 and must come back sorted by level. Of the two events at level
    // 5, the first listed is returned.
    levels.Service.LoadData();
    const auto locations = levels.Service.GetEventsByType(LevelEventType::Location);
    ASSERT_TRUE(locations.has_value());
    ASSERT_EQ(locations->size(), 3u);
    EXPECT_EQ((*locations)[0].Level, 10);
    EXPECT_EQ((*locations)[1].Level, 20);
    EXPECT_EQ((*locations)[2].Level, 30);
    // Events are loaded but none is a gift, so the list exists and is empty. Without events, as
    // below, there is no list.
    EXPECT_EQ(levels.Service.GetEventsByType(LevelEventType::Gift)->size(), 0u);
    EXPECT_EQ(levels.Service.GetEventByLevel(5)->Type, LevelEventType::Mechanic);
    EXPECT_FALSE(levels.Service.GetEventByLevel(6).has_value());

    Levels none(Episodes({{0}}), 0);
    none.Service.LoadData();
    EXPECT_FALSE(none.Service.GetEventsByType(LevelEventType::Location).has_value());
    EXPECT_FALSE(none.Service.GetEventByLevel(1).has_value());
}

TEST(LevelsService, BonusScreensOnlyAtTheirLevelsAndOnlyOnce) {
    Levels levels(Episodes({{0}}), 0);
    levels.Special = {.OfferLevels = {12}, .KeysLevels = {3}, .FortuneLevels = {7}};
    EXPECT_TRUE(levels.Service.CanShowOffer(12));
    EXPECT_FALSE(levels.Service.CanShowOffer(11));
    EXPECT_TRUE(levels.Service.CanShowKey(3));
    EXPECT_TRUE(levels.Service.CanShowFortuce(7));
    levels.Stored.OfferShownAtLevel = {12};
    levels.Stored.KeyCollectedAtLevel = {3};
    levels.Stored.FortuneShownAtLevel = {7};
    EXPECT_FALSE(levels.Service.CanShowOffer(12));
    EXPECT_FALSE(levels.Service.CanShowKey(3));
    EXPECT_FALSE(levels.Service.CanShowFortuce(7));
}

TEST(LevelsData, LevelNumberOfASceneIsItsFirstPositionOrOne) {
    // Positions are zero-based over the flattened 4, 5, 5, 9. Scene 7 is absent and gives 1, the
    // same value as scene 5.
    const LevelsData data = Episodes({{4, 5}, {5, 9}});
    EXPECT_EQ(data.GetLevelNumberByIndex(4), 0);
    EXPECT_EQ(data.GetLevelNumberByIndex(5), 1);
    EXPECT_EQ(data.GetLevelNumberByIndex(9), 3);
    EXPECT_EQ(data.GetLevelNumberByIndex(7), 1);
}

TEST(LevelEvent, ValuesParseByExactNameOrNumber) {
    struct Case {
        const char* value;
        MechanicType mechanic;
        LocationType location;
    };
    for (auto [value, mechanic, location] : {Case{"Conveyor", MechanicType::Conveyor, LocationType::None},
                                             {"Garage", MechanicType::None, LocationType::Garage},
                                             {"3", MechanicType::Saw, LocationType::Garage},
                                             {"garage", MechanicType::None, LocationType::None},
                                             {"99", MechanicType::None, LocationType::None},
                                             {"", MechanicType::None, LocationType::None},
                                             {"2x", MechanicType::None, LocationType::None}}) {
        // The type is Mechanic in each row, yet Location still parses the value, so neither
        // accessor depends on Type: 3 is Saw to one and Garage to the other. A partly numeric
        // value such as 2x is refused, not read as 2.
        const LevelEvent event{.Level = 1, .Type = LevelEventType::Mechanic, .Value = value};
        EXPECT_EQ(event.Mechanic(), mechanic) << value;
        EXPECT_EQ(event.Location(), location) << value;
    }
}
