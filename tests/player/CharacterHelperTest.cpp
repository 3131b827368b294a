/*
 * Checks the ground probes that steer a character and the controller of the wheel sausage. The
 * probe tests place boxes, let physics pick them up, and compare the helper's answer with geometry
 * worked out by hand. The sausage tests build a small object tree, raise part collisions directly
 * and count the sounds played. Both need frames to run between building the scene and checking it.
 */
#include "PlayerFixture.h"

#include "platform/engine/Layers.h"
#include "player/BodyPartController.h"
#include "player/CharacterHelper.h"
#include "player/EyeController.h"
#include "player/SpinSausageController.h"

using namespace Platform;
using Norvo::Engine::CalculateDirectionSettings;
using Norvo::Engine::CharacterHelper;
using Testing::PlayerTest;

TEST_F(PlayerTest, TheDirectionIsTheMeanOfTheFanRaysThatFindGround) {
    // Two steps of 90 degrees: probes straight ahead (+x) and to either side (+z, -z), 2 m out.
    const CalculateDirectionSettings settings{.RaysCount = 2,
                                              .Layers = 1u << 3,
                                              .PlusMinusAngle = 90.0f,
                                              .RaycastingPositionY = 0.5f,
                                              .RaycastingRadius = 2.0f,
                                              .RaycastingDepth = 1.0f};
    struct Case {
        bool ahead, left, right;
        glm::vec3 expected;
    };
    // Hits are averaged as directions. Ahead and left give (1, 0, 1) normalized; left and right
    // cancel, so all three leave straight ahead, and the two sides alone leave zero, just as no
    // ground does.
    for (auto [ahead, left, right, expected] : {Case{true, false, false, {1, 0, 0}},
                                                {true, true, false, glm::normalize(glm::vec3(1, 0, 1))},
                                                {true, true, true, {1, 0, 0}},
                                                {false, true, true, {0, 0, 0}},
                                                {false, false, false, {0, 0, 0}}}) {
        std::vector<GameObject*> ground;
        for (auto [on, at] : {std::pair{ahead, glm::vec3(2, 0, 0)}, {left, {0, 0, 2}}, {right, {0, 0, -2}}}) {
            if (on) {
                // The boxes reach from y = -0.25 to 0.25. A probe starts at 0.5 and goes down 1,
                // so it meets the top after 0.25.
                ground.push_back(Box("Ground", at, glm::vec3(0.5f)));
                ground.back()->SetLayer(3);
            }
        }
        auto* elsewhere = Box("OtherLayer", {0, 0, -2}, glm::vec3(0.5f)); // ignored by the layer mask
        Frames(2); // colliders join the world on a physics step
        const glm::vec3 got = CharacterHelper::CalculateDirection({1, 0, 0}, glm::vec3(0.0f), settings);
        EXPECT_NEAR(glm::distance(got, expected), 0.0f, 1e-5f) << ahead << left << right;
        ground.push_back(elsewhere);
        // Boxes left over from one row would count as ground in the next.
        for (GameObject* object : ground) {
            DestroyImmediate(object);
        }
    }
    EXPECT_EQ(CharacterHelper::CalculateDirection(glm::vec3(0.0f), glm::vec3(0.0f), settings),
              glm::vec3(0.0f));
}

TEST_F(PlayerTest, CanMoveProbesDownAheadOnlyAsDeepAsTheSettingSays) {
    Box("Floor", {3, -1, 0}, {1, 1, 1}); // top at y = -0.5
    Frames(2);
    struct Case {
        float depth;
        bool hits;
    };
    // The probe starts at y = 0.5 and the floor's top is at -0.5, exactly 1 below: a depth of 0.9
    // falls short and 1.1 reaches it. In the opposite direction the probe is at x = -3, where
    // there is no floor.
    for (auto [depth, hits] : {Case{0.9f, false}, {1.1f, true}}) {
        const CalculateDirectionSettings settings{
            .RaysCount = 1, .RaycastingPositionY = 0.5f, .RaycastingRadius = 3.0f, .RaycastingDepth = depth};
        EXPECT_EQ(CharacterHelper::CanMove({1, 0, 0}, glm::vec3(0.0f), settings), hits) << depth;
        EXPECT_FALSE(CharacterHelper::CanMove({-1, 0, 0}, glm::vec3(0.0f), settings)) << depth;
    }
}

class SpinSausageTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        auto* root = GameObject::Create("WheelSausage");
        auto* tip = GameObject::Create("Tip");
        tip->GetTransform().SetParent(&root->GetTransform());
        tip->GetTransform().SetPosition({0.5f, 2, 0});
        // Kinematic, so gravity does not move the tip and its position can be compared exactly.
        tip->AddComponent<Rigidbody>()->IsKinematic = true;
        part = tip->AddComponent<BodyPartController>();
        // Goes through the addresses of the two fields, so the loop fills left and right
        // themselves.
        for (EyeController** eye : {&left, &right}) {
            auto* object = GameObject::Create("Eye");
            object->GetTransform().SetParent(&root->GetTransform());
            *eye = object->AddComponent<EyeController>();
        }
        sausage = root->AddComponent<SpinSausageController>();
        // The references are set before the first frame runs, so they are in place when the
        // controller is first updated.
        sausage->EyeLeft = left;
        sausage->EyeRight = right;
        sausage->SausageEnd = tip->GetComponent<Rigidbody>();
        Frames(1);
    }

    int Hits() const { return static_cast<int>(audio.Played.size()); }

    SpinSausageController* sausage = nullptr;
    BodyPartController* part = nullptr;
    EyeController* left = nullptr;
    EyeController* right = nullptr;
};

TEST_F(SpinSausageTest, PartHitsSoundAtMostOncePerGapAndNeverWhenMuted) {
    Settings().TimeBetweenSounds = 0.5f;
    part->PartCollisionHappened.Invoke(3.0f);
    EXPECT_EQ(Hits(), 1) << "the first hit sounds at once";
    EXPECT_EQ(audio.Played.back(), &Settings().Audio_Fortuna);
    part->PartCollisionHappened.Invoke(3.0f);
    EXPECT_EQ(Hits(), 1);
    // 36 frames of 1/60 s are 0.6 s, just past the gap of 0.5 s. The later 60 frames also exceed
    // it, so the silence there comes from Mute and not from the gap.
    engine->RunFrames(36, 1.0 / 60.0); // 0.6 s
    part->PartCollisionHappened.Invoke(3.0f);
    EXPECT_EQ(Hits(), 2);
    sausage->Mute = true;
    engine->RunFrames(60, 1.0 / 60.0);
    part->PartCollisionHappened.Invoke(3.0f);
    EXPECT_EQ(Hits(), 2);
}

TEST_F(SpinSausageTest, TheWheelDrivesBothEyesAndReadsTheTip) {
    auto* peg = GameObject::Create("Peg");
    sausage->SetEyeTarget(peg);
    sausage->SetPupilSizeNormalized(0.25f);
    for (EyeController* eye : {left, right}) {
        EXPECT_EQ(eye->target.Get(), peg);
        // The normalized size is scaled by 100: 0.25 becomes 25.
        EXPECT_EQ(eye->pupilSize, 25.0f);
    }
    EXPECT_EQ(sausage->EndPosition(), glm::vec3(0.5f, 2, 0));
    // With one eye destroyed, the call must pass over it and still reach the other.
    DestroyImmediate(&left->GetGameObject());
    sausage->SetPupilSizeNormalized(1.0f);
    EXPECT_EQ(right->pupilSize, 100.0f);
}

TEST_F(SpinSausageTest, ADestroyedWheelSausageIsNoLongerCalledByItsParts) {
    // Taken out of the tree so that it survives the sausage. Its event can then still be raised,
    // and must no longer reach the destroyed controller.
    part->GetTransform().SetParent(nullptr);
    DestroyImmediate(&sausage->GetGameObject());
    part->PartCollisionHappened.Invoke(3.0f);
    EXPECT_EQ(Hits(), 0);
}
