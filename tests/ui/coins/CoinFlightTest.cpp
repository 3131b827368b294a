/*
 * Checks the flight of a single coin without an engine or a screen: first a table of single steps
 * along the two legs, then flights drawn at random. Advance moves T on and returns the pose that
 * belongs to it, so each table row starts from a fresh flight with T at zero. The drawn flights
 * take their numbers from a shared generator, which is seeded first so that a run can be repeated.
 */
#include "ui/coins/CoinFlight.h"
#include "platform/engine/Random.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The legs meet at a right angle: the first changes x alone and the second y alone, so a position
// shows which leg the coin is on.
constexpr glm::vec2 START{0.0f, 0.0f};
constexpr glm::vec2 MID{100.0f, 0.0f};
constexpr glm::vec2 END{100.0f, 200.0f};

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}

} // namespace

TEST(CoinFlight, FirstLegGoesOutToTheMidwayPointAndTheSecondIntoTheCounter) {
    struct Case {
        // Share of T taken by the first leg. At 0.4, T 0.2 is halfway along that leg, and T 0.7 is
        // halfway along the second, since (0.7 - 0.4) / 0.6 = 0.5.
        float movePercent;
        float t; ///< Progress after one step (speed 1, scale 1).
        glm::vec2 expected;
        // T stops at 1: a step of 1.3 leaves it at 1.0 with the coin on the end point.
        float expectedT;
    };
    for (const auto [movePercent, t, expected, expectedT] : {
             Case{0.4f, 0.2f, Lerp(START, MID, 0.5f), 0.2f},
             {0.4f, 0.7f, Lerp(MID, END, 0.5f), 0.7f},
             {0.4f, 1.3f, END, 1.0f},
             // Without a first leg the icon sets off from the midway point straight to the counter.
             {0.0f, 0.0f, MID, 0.0f},
             {0.0f, 0.25f, Lerp(MID, END, 0.25f), 0.25f},
             {0.0f, 0.75f, Lerp(MID, END, 0.75f), 0.75f},
             // A first leg that is the whole flight ends on the midway point.
             {1.0f, 0.5f, Lerp(START, MID, 0.5f), 0.5f},
             {1.0f, 1.0f, MID, 1.0f},
         }) {
        CoinFlight flight{.StartPoint = START, .MidPoint = MID, .Speed = 1.0f, .T = 0.0f};
        const CoinFlight::Pose pose = flight.Advance(t, 1.0f, movePercent, END);
        EXPECT_NEAR(pose.Position.x, expected.x, 1e-3f) << movePercent << " at " << t;
        EXPECT_NEAR(pose.Position.y, expected.y, 1e-3f) << movePercent << " at " << t;
        EXPECT_FLOAT_EQ(flight.T, expectedT) << movePercent << " at " << t;
        EXPECT_NEAR(pose.Scale, 1.0f - expectedT / 3.0f, 1e-5f) << "shrinks to two thirds";
        EXPECT_EQ(flight.Landed(), expectedT >= 1.0f);
    }
}

TEST(CoinFlight, ScaleTwoSpreadsTwiceAsFarAndFliesHalfAsFast) {
    const glm::vec2 from{300.0f, 400.0f};
    // Seeding again before the second draw gives both flights the same random numbers, so scale is
    // the only difference between them.
    Platform::Random::InitState(5);
    CoinFlight single = CoinFlight::Draw(from, 10.0f, 40.0f, 2.0f, 1.0f);
    Platform::Random::InitState(5);
    CoinFlight doubled = CoinFlight::Draw(from, 10.0f, 40.0f, 2.0f, 2.0f);

    // With a zero offset the doubling checks below would pass without proving anything.
    ASSERT_GT(glm::length(single.StartPoint - from), 0.0f);
    ASSERT_GT(glm::length(single.MidPoint - from), 0.0f);
    EXPECT_NEAR(glm::length(doubled.StartPoint - from - 2.0f * (single.StartPoint - from)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(doubled.MidPoint - from - 2.0f * (single.MidPoint - from)), 0.0f, 1e-3f);
    // Scale does not enter the drawn speed. It slows the coin in Advance instead, where scale 2
    // brings T half as far for the same step.
    EXPECT_FLOAT_EQ(doubled.Speed, single.Speed);

    single.Advance(0.1f, 1.0f, 0.4f, END);
    doubled.Advance(0.1f, 2.0f, 0.4f, END);
    EXPECT_FLOAT_EQ(doubled.T, single.T / 2.0f);
}

TEST(CoinFlight, DrawsStayInsideTheirSpreadsAndSpeedBand) {
    Platform::Random::InitState(9);
    const glm::vec2 from{50.0f, 60.0f};
    glm::vec2 widest{0.0f};
    float slowest = 10.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const CoinFlight flight = CoinFlight::Draw(from, 10.0f, 30.0f, 2.0f, 1.5f);
        // The bound on each axis is spread times scale: 10 × 1.5 = 15 for the start and 30 × 1.5 =
        // 45 for the midway point.
        EXPECT_LE(std::abs(flight.StartPoint.x - from.x), 15.0f);
        EXPECT_LE(std::abs(flight.StartPoint.y - from.y), 15.0f);
        EXPECT_LE(std::abs(flight.MidPoint.x - from.x), 45.0f);
        EXPECT_LE(std::abs(flight.MidPoint.y - from.y), 45.0f);
        widest = glm::max(widest, glm::abs(flight.MidPoint - from));
        slowest = std::min(slowest, flight.Speed);
        fastest = std::max(fastest, flight.Speed);
        EXPECT_EQ(flight.T, 0.0f);
    }
    EXPECT_GT(widest.x, 40.0f) << "the spread reaches out to its bounds";
    EXPECT_GT(widest.y, 40.0f);
    // A base speed of 2 has to give speeds from 1 to 3. The two checks after these ask that 500
    // draws come close to both ends, so a band that is too narrow fails as well.
    EXPECT_GE(slowest, 1.0f);
    EXPECT_LE(fastest, 3.0f);
    EXPECT_LT(slowest, 1.1f);
    EXPECT_GT(fastest, 2.9f);
}
