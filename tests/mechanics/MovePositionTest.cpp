/*
 * Checks a platform that travels along a list of points: its path modes, its controls, its rests
 * and its grip on a body standing on it. The helper makes a kinematic box whose path begins where
 * it is placed and sets its speed to 1 m/s, so seconds and metres of travel are the same number.
 * Each test then runs game time and compares the position with that distance.
 */
#include "mechanics/MovePosition.h"
#include "mechanics/MechanicsFixture.h"

namespace {

using Testing::MechanicsTest;

class MovePositionTest : public MechanicsTest {
protected:
    MovePosition* Platform(glm::vec3 start, std::vector<glm::vec3> points, PathMode mode) {
        // Kinematic, so it follows its path unmoved by contacts and pushes dynamic bodies.
        auto* body = BodyBox("Platform", start, {2.0f, 0.2f, 1.0f}, true);
        auto* move = body->GetGameObject().AddComponent<MovePosition>();
        move->Points = std::move(points);
        move->Mode = mode;
        move->Speed = 1.0f;
        return move;
    }
};

TEST_F(MovePositionTest, ModesFollowThePathAtTheirSpeed) {
    struct Case {
        PathMode mode;
        double seconds;
        glm::vec3 expected;
        bool moving;
    };
    // Start to (2,0) to (2,2) is 4 m. After 5 s Once rests at the end and PingPong is 1 m back, at
    // (2,1). Loop is 1 m along the diagonal to the start: 2 - 0.707 = 1.293 on both axes.
    const std::vector<glm::vec3> path{{2, 0, 0}, {2, 2, 0}};
    for (auto [mode, seconds, expected, moving] :
         {Case{PathMode::Once, 1.0, {1, 0, 0}, true}, Case{PathMode::Once, 5.0, {2, 2, 0}, false},
          Case{PathMode::PingPong, 5.0, {2, 1, 0}, true},
          Case{PathMode::Loop, 5.0, {1.293f, 1.293f, 0}, true}}) {
        TearDown(); // each case in a fresh world
        SetUp();
        MovePosition* move = Platform({0, 0, 0}, path, mode);
        Seconds(seconds);
        const glm::vec3 at = move->GetTransform().Position();
        // The tolerance is about three frames of travel, as 1 m/s covers 0.017 m in a frame.
        EXPECT_NEAR(at.x, expected.x, 0.06f) << static_cast<int>(mode) << " after " << seconds;
        EXPECT_NEAR(at.y, expected.y, 0.06f) << static_cast<int>(mode) << " after " << seconds;
        EXPECT_EQ(move->IsMoving(), moving) << static_cast<int>(mode);
    }
}

TEST_F(MovePositionTest, ForwardAndBackwardGoToTheEndsAndStop) {
    MovePosition* move = Platform({0, 0, 0}, {{0, 3, 0}}, PathMode::Once);
    // Set before the first frame runs, so the platform waits for Forward.
    move->PlayOnStart = false;
    Seconds(1.0);
    EXPECT_NEAR(move->GetTransform().Position().y, 0.0f, 1e-4f);
    move->Forward();
    Seconds(4.0);
    EXPECT_NEAR(move->GetTransform().Position().y, 3.0f, 1e-3f);
    move->Backward();
    Seconds(1.0);
    EXPECT_NEAR(move->GetTransform().Position().y, 2.0f, 0.06f);
    move->Stop();
    Seconds(1.0);
    EXPECT_NEAR(move->GetTransform().Position().y, 2.0f, 0.06f);
    // Toggle after Stop resumes the way it was going, back to the start: 2 m, with 3 s allowed.
    move->Toggle();
    Seconds(3.0);
    EXPECT_NEAR(move->GetTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(move->IsMoving());
}

TEST_F(MovePositionTest, RestsAtEachPointItReaches) {
    MovePosition* move = Platform({0, 0, 0}, {{1, 0, 0}, {2, 0, 0}}, PathMode::Once);
    move->WaitAtPoints = 1.0f;
    Seconds(1.5); // 1 s to the first point, then resting there
    EXPECT_NEAR(move->GetTransform().Position().x, 1.0f, 1e-3f);
    // The rest lasts from 1 s to 2 s, so at 2.5 s the platform is half a metre past the first
    // point.
    Seconds(1.0);
    EXPECT_NEAR(move->GetTransform().Position().x, 1.5f, 0.06f);
}

TEST_F(MovePositionTest, KinematicPlatformCarriesWhatStandsOnIt) {
    MovePosition* move = Platform({0, 0, 0}, {{0, 2, 0}}, PathMode::Once);
    move->Speed = 0.5f;
    // The platform's top is at 0.1 and the crate's underside at 0.15, so it drops 0.05 m and
    // settles before the height is taken.
    auto* crate = BodyBox("Crate", {0, 0.4f, 0}, {0.5f, 0.5f, 0.5f}, false);
    Seconds(0.5); // settle
    const float before = crate->GetTransform().Position().y;
    Seconds(3.0);
    // At 0.5 m/s the platform rises 1.5 m in 3 s and is still short of its end; the 1.3 leaves
    // room for settling.
    EXPECT_GT(crate->GetTransform().Position().y, before + 1.3f) << "the crate is lifted by the platform";
}

} // namespace
