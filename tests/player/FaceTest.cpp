/*
 * Tests the eyes alone and then the whole face on a spawned player. An eye turns its target's
 * direction into two offsets, rotates so that its pupil follows, and scales the pupil by size. The
 * player's face methods drive both eyes and the mouth together. The eye tests call Step with zero
 * time where the numbers matter and run real frames where the turning matters. The last test
 * covers impaling, after which the eye components are gone but their objects remain.
 */
#include "PlayerFixture.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "player/EyeController.h"

#include <optional>

using namespace Platform;
using Testing::InSet;
using Testing::PlayerTest;

class EyeTest : public PlayerTest {
protected:
    /// A bare eye at the origin with a pupil child, started; with a roll, under a parent turned about z.
    EyeController* MakeEye(std::optional<float> parentRollDegrees = std::nullopt) {
        auto* object = GameObject::Create("Eye");
        if (parentRollDegrees) {
            auto* parent = GameObject::Create("Head");
            parent->GetTransform().SetRotation(
                glm::angleAxis(glm::radians(*parentRollDegrees), glm::vec3(0, 0, 1)));
            object->GetTransform().SetParent(&parent->GetTransform(), false);
        }
        auto* pupil = GameObject::Create("Pupil");
        pupil->GetTransform().SetParent(&object->GetTransform());
        // Set off from the eye's centre, so that turning the eye visibly moves the pupil.
        pupil->GetTransform().SetLocalPosition({-0.1f, 0, 0});
        // Added once the pupil is in place, because the eye takes its first child as the pupil
        // when it starts. The frame below gives it the chance to do so.
        auto* eye = object->AddComponent<EyeController>();
        Frames(1);
        return eye;
    }

    GameObject* Target(glm::vec3 at) {
        auto* object = GameObject::Create("Target");
        object->GetTransform().SetPosition(at);
        return object;
    }
};

TEST_F(EyeTest, OffsetsFollowTheTargetsDirectionAroundTheEye) {
    struct Case {
        glm::vec3 target;
        float x, y;
    };
    auto* eye = MakeEye();
    // The direction is scaled so that the absolute offsets add up to 1. A target at (2, -2) gives
    // 0.5 and -0.5, not the 0.707 of a unit vector, and distance along an axis makes no
    // difference.
    for (auto [at, x, y] : {Case{{0, -3, 0}, 0.0f, -1.0f},
                            {{3, 0, 0}, 1.0f, 0.0f},
                            {{-3, 0, 0}, -1.0f, 0.0f},
                            {{0, 3, 0}, 0.0f, 1.0f},
                            {{2, -2, 0}, 0.5f, -0.5f},
                            {{2, 2, 0}, 0.5f, 0.5f},
                            {{-2, 2, 0}, -0.5f, 0.5f}}) {
        eye->target = Target(at);
        // No time passes, so the offsets have to be set directly and not approached over several
        // frames.
        eye->Step(0.0f);
        EXPECT_NEAR(eye->xEye, x, 1e-5f) << at.x << "," << at.y;
        EXPECT_NEAR(eye->yEye, y, 1e-5f) << at.x << "," << at.y;
    }
}

TEST_F(EyeTest, LookToCenterZeroesTheOffsetsWithOrWithoutATargetAndCentreLerpPullsBack) {
    auto* eye = MakeEye();
    eye->target = Target({3, 0, 0});
    eye->LookToCenter = true;
    eye->Step(0.0f);
    EXPECT_EQ(eye->xEye, 0.0f);
    eye->target = nullptr;
    // A stale look, which centring has to clear even though there is no target to work from.
    eye->xEye = 0.7f;
    eye->Step(0.0f);
    EXPECT_EQ(eye->xEye, 0.0f);

    eye->LookToCenter = false;
    eye->xEye = 0.8f;
    eye->yEye = -0.4f;
    // Takes away this share of each offset: 0.8 becomes 0.4 and -0.4 becomes -0.2.
    eye->PupilCenterLerp = 0.5f;
    eye->Step(0.0f);
    EXPECT_NEAR(eye->xEye, 0.4f, 1e-6f) << "without a target the look is kept, then pulled back";
    EXPECT_NEAR(eye->yEye, -0.2f, 1e-6f);
    // Out of range, so it is cut to 1 and written back. A full pull then brings the offset to
    // exactly zero.
    eye->PupilCenterLerp = 3.0f;
    eye->Step(0.0f);
    EXPECT_EQ(eye->PupilCenterLerp, 1.0f);
    EXPECT_EQ(eye->xEye, 0.0f);
}

TEST_F(EyeTest, PupilScalesWithItsClampedSize) {
    struct Case {
        float size, clamped, scale;
    };
    auto* eye = MakeEye();
    GameObject* pupil = eye->pupil.Get();
    ASSERT_NE(pupil, nullptr) << "the first child is the pupil";
    // The size is held to 0 to 100 and stored back, and the scale is 0.2 + 0.3 * size / 100. Size
    // 50 gives 0.35, and 150 is cut to 100 and gives 0.5.
    for (auto [size, clamped, scale] : {Case{0.0f, 0.0f, 0.2f},
                                        {50.0f, 50.0f, 0.35f},
                                        {100.0f, 100.0f, 0.5f},
                                        {150.0f, 100.0f, 0.5f},
                                        {-20.0f, 0.0f, 0.2f}}) {
        eye->pupilSize = size;
        eye->Step(0.0f);
        EXPECT_EQ(eye->pupilSize, clamped) << size;
        EXPECT_NEAR(pupil->GetTransform().LocalScale().x, scale, 1e-6f) << size;
    }
}

TEST_F(EyeTest, TheEyeTurnsItsPupilTowardTheTargetAlsoUnderATurnedParent) {
    struct Case {
        glm::vec3 target;
        glm::vec2 pupilMoves;
        std::optional<float> parentRoll;
    };
    // The expected moves are in world space, so they follow the target whatever the parent's roll.
    // An eye that ignored its parent's turn would fail the last three cases.
    for (auto [at, moves, roll] : {Case{{5, 0, 0}, {1, 0}, {}},
                                   {{-5, 0, 0}, {-1, 0}, {}},
                                   {{0, -5, 0}, {0, -1}, {}},
                                   {{5, 0, 0}, {1, 0}, 180.0f},
                                   {{-5, 0, 0}, {-1, 0}, 90.0f},
                                   {{0, -5, 0}, {0, -1}, -135.0f}}) {
        SCOPED_TRACE(roll.value_or(0.0f));
        auto* eye = MakeEye(roll);
        auto* pupil = eye->pupil.Get();
        eye->target = Target(at);
        Frames(30);
        const glm::vec3 offset = pupil->GetTransform().Position() - eye->GetTransform().Position();
        EXPECT_LT(offset.z, 0.0f) << "the pupil stays on the side facing the camera";
        // The pupil sits 0.1 from the eye's centre. The dot product measures how far it has
        // shifted toward the target, so a shift to the wrong side comes out negative.
        EXPECT_GT(glm::dot(glm::vec2(offset), moves), 0.03f) << at.x << "," << at.y;
        const glm::quat settled = eye->GetTransform().LocalRotation();
        Frames(30);
        // The absolute value is taken because a quaternion and its negative describe the same
        // rotation. Near 1 means that 30 more frames did not turn the eye.
        EXPECT_GT(std::abs(glm::dot(settled, eye->GetTransform().LocalRotation())), 0.99999f) << "settled";
        // Starts from the root so that a turned parent, where there is one, goes along with the
        // eye.
        DestroyImmediate(&eye->GetTransform().Root()->GetGameObject());
    }
}

TEST_F(EyeTest, ADestroyedTargetOrPupilLeavesTheEyeWorking) {
    auto* eye = MakeEye();
    auto* target = Target({3, 0, 0});
    eye->target = target;
    // One frame with the target to the right sets the x offset to 1, the look that must outlast
    // the target.
    Frames(1);
    Destroy(target);
    Destroy(eye->pupil.Get());
    Frames(2);
    // The eye's reference turns empty by itself once the target object is destroyed.
    EXPECT_FALSE(eye->target);
    EXPECT_NEAR(eye->xEye, 1.0f, 1e-5f) << "the last look is kept";
    // Runs a frame with a size to apply but no pupil left to scale.
    eye->pupilSize = 10.0f;
    Frames(1);
    EXPECT_EQ(eye->pupilSize, 10.0f);
}

class FaceTest : public PlayerTest {
protected:
    GameObject* Fork() {
        auto* fork = Box("Fork", {4, 0, 0}, {1, 1, 1});
        fork->SetTag(PlayerController::FORK_TAG);
        return fork;
    }
};

TEST_F(FaceTest, InitAimsTheEyesAtTheForkAndStartsAnIdleMouth) {
    Random::InitState(7);
    // Made before the player, which is given no reference to it and has to find it during its own
    // init.
    auto* fork = Fork();
    auto* player = SpawnPlayer({0, 0, 0});
    ASSERT_TRUE(player->EyeLeft && player->EyeRight && player->Mouth && player->MouthAnimation);
    EXPECT_EQ(player->EyeLeft->target.Get(), fork);
    EXPECT_EQ(player->EyeRight->target.Get(), fork);
    ASSERT_TRUE(player->MouthAnimation->IsReady());
    EXPECT_TRUE(InSet(player->MouthIdleAnimations, player->MouthAnimation->CurrentAnimation(0)))
        << player->MouthAnimation->CurrentAnimation(0);
    EXPECT_TRUE(player->Mouth->ActiveSelf());
    EXPECT_TRUE(player->EyeLeft->GetGameObject().ActiveSelf());
}

TEST_F(FaceTest, TheStoredSettingHidesTheFace) {
    // Written before the spawn, because the player applies the setting while it is being set up.
    Norvo::Storage::Storage::Data().ShowFaces = false;
    auto* player = SpawnPlayer({0, 0, 0});
    EXPECT_FALSE(player->Mouth->ActiveSelf());
    EXPECT_FALSE(player->EyeLeft->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->EyeRight->GetGameObject().ActiveSelf());
    // The stored value is still false, so the direct call takes precedence over it.
    player->SetFaceActive(true);
    EXPECT_TRUE(player->Mouth->ActiveSelf());
    EXPECT_TRUE(player->EyeRight->GetGameObject().ActiveSelf());
}

TEST_F(FaceTest, PupilsSizeIsTheMeanOfTheEyesAndWritingSetsBoth) {
    auto* player = SpawnPlayer({0, 0, 0}, false);
    player->EyeLeft->pupilSize = 20.0f;
    player->EyeRight->pupilSize = 60.0f;
    EXPECT_FLOAT_EQ(player->PupilsSize(), 40.0f);
    player->SetPupilsSize(75.0f);
    EXPECT_EQ(player->EyeLeft->pupilSize, 75.0f);
    EXPECT_EQ(player->EyeRight->pupilSize, 75.0f);
    player->SetLookToCenter(true);
    EXPECT_TRUE(player->EyeLeft->LookToCenter && player->EyeRight->LookToCenter);
}

TEST_F(FaceTest, PupilsOpenWithTheBodysSpeed) {
    auto* player = SpawnPlayer({0, 0, 0});
    player->SetGravityActive(false);
    // Starts fully open, so the drop below 5 within 20 frames must come from the body standing
    // still.
    player->SetPupilsSize(100.0f);
    Frames(20);
    EXPECT_LT(player->PupilsSize(), 5.0f) << "a still body narrows the pupils";
    for (const auto& part : player->BodyParts) {
        part->SetVelocity({14, 0, 0}); // five parts: 70 m/s together
    }
    player->Move(0.0f, glm::vec2(1, 0), 2, false); // marks the body as moving
    // Two frames have to be enough to go from under 5 to over 60, so the pupils open quickly.
    Frames(2);
    EXPECT_GT(player->PupilsSize(), 60.0f);
}

TEST_F(FaceTest, PlayAnimationFromSetPicksFromTheSetAndSkipsAMissingOrUnreadyPlayer) {
    auto* player = SpawnPlayer({0, 0, 0}, false);
    SkeletonAnimation* mouth = player->MouthAnimation.Get();
    Random::InitState(3);
    std::set<std::string> seen;
    // Forty draws with a fixed seed are enough to meet each win animation. Comparing whole sets
    // also shows that no idle animation slips in.
    for (int i = 0; i < 40; ++i) {
        player->ChangeEmote(true);
        seen.insert(mouth->CurrentAnimation(0));
    }
    EXPECT_EQ(seen,
              std::set<std::string>(player->MouthWinAnimations.begin(), player->MouthWinAnimations.end()));
    // An empty set, a null player and a player without animations must each be skipped. The
    // mouth's last win animation, checked at the end, shows that the empty set did not disturb it.
    PlayerController::PlayAnimationFromSet({}, mouth);
    PlayerController::PlayAnimationFromSet(player->MouthIdleAnimations, nullptr);
    auto* unready = GameObject::Create("Unready")->AddComponent<SkeletonAnimation>();
    PlayerController::PlayAnimationFromSet(player->MouthIdleAnimations, unready);
    EXPECT_EQ(unready->CurrentAnimation(0), "");
    EXPECT_TRUE(InSet(player->MouthWinAnimations, mouth->CurrentAnimation(0)));
}

TEST_F(FaceTest, ImpalingFreezesTheEyesAndTheFaceStillAnswers) {
    auto* fork = Fork();
    auto* player = SpawnPlayer({0, 0, 0});
    player->SetGravityActive(false);
    Frames(1);
    player->SetPupilsSize(30.0f);
    // Keeps the object itself, since the player's eye reference becomes empty after impaling while
    // the object lives on.
    GameObject* leftEye = &player->EyeLeft->GetGameObject();
    player->StickBodyPartOnFork(*player->BodyColliders[4], *fork->GetComponent<BoxCollider>(), {0, -1, 0});
    EXPECT_TRUE(InSet(player->MouthWinAnimations, player->MouthAnimation->CurrentAnimation(0)));
    // Read straight after impaling. The player has to go on reporting this value once the eye
    // components are gone.
    const float frozen = player->PupilsSize();
    Frames(3);
    EXPECT_FALSE(player->EyeLeft);
    EXPECT_FALSE(player->EyeRight);
    EXPECT_EQ(player->PupilsSize(), frozen) << "the size the eyes froze at";
    const glm::quat look = leftEye->GetTransform().LocalRotation();
    // A new size, a centred look and a moved fork would each change a working eye. Ten frames
    // later neither size nor rotation may differ.
    player->SetPupilsSize(90.0f);
    player->SetLookToCenter(true);
    fork->GetTransform().SetPosition({-4, 5, 0});
    Frames(10);
    EXPECT_EQ(player->PupilsSize(), frozen);
    EXPECT_GT(std::abs(glm::dot(look, leftEye->GetTransform().LocalRotation())), 0.999999f)
        << "the eye froze";
    player->SetFaceActive(false);
    EXPECT_FALSE(leftEye->ActiveSelf()) << "frozen eyes can still be hidden";
    EXPECT_FALSE(player->Mouth->ActiveSelf());
}
