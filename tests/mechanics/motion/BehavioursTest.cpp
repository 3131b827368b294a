/*
 * Runs small motion components for a counted number of frames and checks where their objects end
 * up or whether they still exist. The SoundHit tests also replace the audio and feedback services
 * with recorders, so a landing can be judged by what it asked for. SoundHit keeps the time of its
 * last sound in a static, shared by all boxes and all tests, so it has to be reset before a
 * landing is expected to sound.
 */
#include "frame/Configs.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "mechanics/motion/DestroyAfterTime.h"
#include "mechanics/motion/FollowTargetAxis.h"
#include "mechanics/motion/MotionFixture.h"
#include "mechanics/motion/MoveRotation.h"
#include "mechanics/motion/RotationObject.h"
#include "mechanics/motion/SoundHit.h"
#include "mechanics/motion/StartLabel.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "support/SilentAudio.h"

#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace {

using BehavioursTest = Testing::MotionTest;

TEST_F(BehavioursTest, DestroyAfterTimeCountsGameTime) {
    Time::SetTimeScale(2.0f);
    GameObject* debris = GameObject::Create("Debris");
    debris->AddComponent<DestroyAfterTime>()->DestroyTime = 2.0f; // its Awake has run: the default 2 s stands
    // A Ref compares equal to nullptr once its object is destroyed, where a raw pointer would be
    // left dangling.
    Ref<GameObject> watched = debris;

    Seconds(0.9); // 1.8 s of game time
    EXPECT_NE(watched, nullptr);
    // 12 more frames at double speed bring the total to 2.2 s of game time, past the 2 s limit.
    Seconds(0.2);
    EXPECT_EQ(watched, nullptr);
}

TEST_F(BehavioursTest, RotationTurnsAboutOneAxisOnlyAndNotForSeveralBits) {
    struct Case {
        int axis;
        glm::vec3 turnedAbout;
    };
    // The axis is a bit value: 1 is x, 2 is y and 4 is z. Sums such as 3 (x and y) or 6 (y and z)
    // name no single axis, and the object must then stay still.
    for (auto [axis, about] :
         {Case{1, {1, 0, 0}}, {2, {0, 1, 0}}, {4, {0, 0, 1}}, {3, {0, 0, 0}}, {6, {0, 0, 0}}}) {
        auto* object = GameObject::Create("Turning");
        // The starting tilt makes the object's own x and z axes differ from the world's, so
        // turning about the wrong set would show.
        object->GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        auto* rotation = object->AddComponent<RotationObject>();
        rotation->rotationAxis = axis;
        rotation->anglePerS = 90.0f;
        const glm::quat before = object->GetTransform().LocalRotation();
        Seconds(1.0);
        // Taking the start rotation off from the left leaves the turn as seen in the object's own
        // frame, which is what the expected axis is given in.
        const glm::quat change = glm::inverse(before) * object->GetTransform().LocalRotation();
        if (about == glm::vec3(0.0f)) {
            EXPECT_NEAR(glm::angle(change), 0.0f, 1e-4f) << axis;
        } else {
            // One frame at 90 degrees a second is 1.5 degrees, so the tolerance of 2 allows for a
            // frame more or less.
            EXPECT_NEAR(glm::degrees(glm::angle(change)), 90.0f, 2.0f) << axis;
            EXPECT_NEAR(glm::dot(glm::axis(change), about), 1.0f, 1e-3f) << axis << ": about its own axis";
        }
        Destroy(object);
    }
}

TEST_F(BehavioursTest, RotationAboutAPointCarriesTheObjectRoundIt) {
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->GetTransform().SetPosition({1, 0, 0});
    auto* arm = GameObject::Create("Arm")->AddComponent<RotationObject>();
    arm->GetTransform().SetPosition({2, 0, 0});
    arm->rotationAxis = 4;
    arm->rotateAroundPoint = true;
    arm->point = {50, 50, 50}; // the pivot object wins
    arm->pointTransform = pivot;
    // Turn is called directly with the angle, so no frames are needed. The arm lies 1 m along x
    // from the pivot, and a quarter turn about z carries that offset to y: (2, 0, 0) becomes (1,
    // 1, 0).
    arm->Turn(90.0f);
    const glm::vec3 p = arm->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
}

TEST_F(BehavioursTest, MoveRotationSwingsOutAndBack) {
    auto* gate = Box("Gate", {0, 1, 0}, {0.2f, 2, 1});
    gate->AddComponent<Rigidbody>()->IsKinematic = true;
    auto* swing = gate->AddComponent<MoveRotation>();
    swing->Rotations = {{0, 0, 90}};
    swing->Speed = 90.0f;
    // 63 frames: 60 to reach 90 degrees at 1.5 a frame, then about three on the way back, which
    // leaves the gate near 85.5 and inside the tolerance of 6.
    Seconds(1.05);
    EXPECT_NEAR(gate->GetTransform().EulerAngles().z, 90.0f, 6.0f);
    EXPECT_EQ(swing->Target(), 0) << "it turns back toward the start";
    // 57 more frames make 2 s in all, the time of one full swing out and back.
    Seconds(0.95);
    EXPECT_LT(glm::degrees(glm::angle(gate->GetTransform().Rotation())), 4.0f);
}

TEST_F(BehavioursTest, FollowTargetAxisCopiesOnlyTheFollowedAxes) {
    GameObject* target = GameObject::Create("Sausage");
    target->GetTransform().SetPosition({1, 2, 3});
    FollowTargetAxis* follow =
        FollowTargetAxis::Create(*target, {.followX = true, .followZ = true, .positionY = -5.0f});
    EXPECT_EQ(follow->GetGameObject().Name(), "FollowTargetAxis (Sausage)");
    Frames(1);
    // x and z come from the target, while y is the fixed positionY and not the target's 2.
    EXPECT_EQ(follow->GetTransform().Position(), glm::vec3(1, -5, 3));
}

TEST_F(BehavioursTest, StartLabelShowsOnlyWhenTheSceneDiffersFromTheOneOpenedLast) {
    engine->Scenes().SetActiveScene(engine->Scenes().CreateScene("Level 051"));
    PlayerPrefs::Current().SetString(StartLabel::SCENE_NAME_KEY, "Level 050");
    Ref<GameObject> first = GameObject::Create("Label");
    first->AddComponent<StartLabel>();
    Frames(1);
    EXPECT_NE(first, nullptr) << "a different scene than last time";
    // The first label also stores the current scene's name, and the second half of the test
    // depends on that: the next label finds its own scene there and destroys its object.
    EXPECT_EQ(PlayerPrefs::Current().GetString(StartLabel::SCENE_NAME_KEY), "Level 051");

    Ref<GameObject> again = GameObject::Create("Label");
    again->AddComponent<StartLabel>();
    Frames(1);
    EXPECT_EQ(again, nullptr) << "the same scene opened again";
}

/// Records the sounds asked for.
class RecordingAudio final : public Testing::SilentAudio {
public:
    // Holds addresses, not copies, so a test can tell which settings entry was played by comparing
    // pointers.
    std::vector<const AudioServiceData*> Played;
    void PlayFX(const AudioServiceData& data) override { Played.push_back(&data); }
};

/// Records the taps asked for.
class RecordingFeedback final : public IFeedbackService {
public:
    std::vector<FeedbackHapticTypes> Limited;
    // Plain taps are ignored; just the limited kind is recorded.
    void Haptic(FeedbackHapticTypes) override {}
    void HapticLimited(FeedbackHapticTypes type) override { Limited.push_back(type); }
};

class SoundHitTest : public Testing::MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        // Puts the last sound far in the past, so a landing in an earlier test can't silence the
        // first one here.
        SoundHit::time = -1e9;
        Services::Register<IAudioService>(&audio);
        Services::Register<IFeedbackService>(&feedback);
    }
    void TearDown() override {
        // The recorders are members of this fixture, so they must be unregistered before they are
        // destroyed, or the services would keep dangling pointers.
        Services::Unregister<IAudioService>(&audio);
        Services::Unregister<IFeedbackService>(&feedback);
        MotionTest::TearDown();
    }
    /// A loose box dropped from 1.5 m above the table, so it lands at about 5 m/s.
    GameObject* Drop(float x, float mass) {
        GameObject* box = Box("Loose", {x, 1.5f, 0}, glm::vec3(0.3f));
        box->AddComponent<Rigidbody>()->Mass = mass;
        box->AddComponent<SoundHit>();
        return box;
    }

    RecordingAudio audio;
    RecordingFeedback feedback;
};

TEST_F(SoundHitTest, TheSoundFollowsTheMass) {
    const GameSettings& settings = Configs::Game.Get();
    struct Case {
        float mass;
        const AudioServiceData* sound;
    };
    // The mass picks the sound, with a silent gap between medium and big: 0.3 plays the medium
    // one, 0.5 plays nothing and 2.0 plays the big one. The haptic tap doesn't depend on this
    // choice.
    for (auto [mass, sound] : {Case{0.15f, &settings.Audio_Object_Fall_Small},
                               {0.3f, &settings.Audio_Object_Fall_Med},
                               {0.5f, nullptr},
                               {2.0f, &settings.Audio_Object_Fall_Big}}) {
        audio.Played.clear();
        feedback.Limited.clear();
        SoundHit::time = -1e9;
        GameObject* box = Drop(0, mass);
        // The box falls 1.35 m to the table in about 0.52 s, so one second covers the landing.
        Seconds(1.0);
        if (sound == nullptr) {
            EXPECT_TRUE(audio.Played.empty()) << mass;
        } else {
            ASSERT_FALSE(audio.Played.empty()) << mass;
            // Just the first sound is compared, as later bounces may add more.
            EXPECT_EQ(audio.Played.front(), sound) << mass;
        }
        EXPECT_FALSE(feedback.Limited.empty()) << mass << ": the tap comes in every case";
        // The next box drops at the same x and must meet the bare table, not this box.
        Destroy(box);
    }
}

TEST_F(SoundHitTest, TwoLandingsWithinHalfASecondMakeOneSound) {
    Drop(-1, 1.0f);
    // Both boxes fall from the same height and land together, so the second finds the shared time
    // just set and stays silent.
    Drop(1, 1.0f);
    Seconds(1.0);
    EXPECT_EQ(audio.Played.size(), 1u);

    // This box lands about a second after the first two, beyond the half-second spell, and at x =
    // 2.5 it falls clear of them onto the table.
    Drop(2.5f, 1.0f);
    Seconds(1.0);
    EXPECT_EQ(audio.Played.size(), 2u) << "a landing after the quiet spell sounds";
}

TEST_F(SoundHitTest, WithoutABodyTheComponentRemovesItself) {
    GameObject* still = GameObject::Create("Still");
    Ref<SoundHit> hit = still->AddComponent<SoundHit>();
    Frames(1);
    EXPECT_EQ(hit, nullptr);
}

} // namespace
