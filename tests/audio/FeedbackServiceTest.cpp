/*
 * Checks which haptic impacts reach the device, using a local backend that records each one with
 * its kind and game time. Haptic plays a known kind straight away, while HapticLimited drops a
 * repeat that comes too soon after the last call of the same kind. Both obey the player's switch
 * in storage. The tests move game time forward by hand, since the limits are measured in it, and
 * then read the record.
 */
#include "audio/FeedbackService.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/haptics/LocalHaptics.h"

#include <nlohmann/json.hpp>

using namespace Platform;
using Norvo::Storage::Storage;
using Kind = FeedbackHapticTypes;

namespace {

class FeedbackServiceTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Storage is static, so it is pointed at this engine's save data and told to forget what
        // an earlier test loaded before the service is used.
        Storage::UsePersistentData(&engine->Persistent());
        Storage::Forget();
        service = GameObject::Create("Services")->AddComponent<FeedbackService>();
        auto local = std::make_unique<LocalHaptics>(LocalHapticsSettings{.UseGameController = false});
        // The raw pointer is taken before ownership moves to the service. It stays usable for as
        // long as the service keeps this backend.
        haptics = local.get();
        service->UseHaptics(std::move(local));
    }
    void TearDown() override {
        EngineTest::TearDown();
        Storage::Forget();
        // Without this, Storage would keep a pointer to the data of an engine that this test is
        // done with.
        Storage::UsePersistentData(nullptr);
    }

    /// The kinds played so far.
    [[nodiscard]] std::vector<Kind> Played() const {
        // The cast relies on the service's kinds and the backend's patterns sharing the same
        // numbers.
        std::vector<Kind> kinds;
        for (const HapticImpact& impact : haptics->Impacts()) {
            kinds.push_back(static_cast<Kind>(impact.Type));
        }
        return kinds;
    }
    /// Advances game time by seconds in one frame (at the current time scale).
    void AdvanceGame(double seconds) { engine->RunFrames(1, seconds / Time::TimeScale()); }

    FeedbackService* service = nullptr;
    LocalHaptics* haptics = nullptr;
};

} // namespace

TEST_F(FeedbackServiceTest, RegistersWhileItLives) {
    EXPECT_EQ(Services::Feedback(), service);
    EXPECT_EQ(FeedbackService::Instance, service);
    // The immediate form is needed because the checks follow without a frame in between. The
    // fixture's service pointer must not be used after it.
    DestroyImmediate(&service->GetGameObject());
    EXPECT_EQ(Services::Feedback(), nullptr);
    EXPECT_EQ(FeedbackService::Instance, nullptr);
}

TEST_F(FeedbackServiceTest, EachKindPlaysItsOwnPatternAtItsGameTime) {
    // Six frames of 0.25 s bring game time to 1.5 s, so a recorded time that was simply left at
    // zero would be noticed.
    engine->RunFrames(6, 0.25);
    const double now = Time::GameTime();
    for (Kind kind : {Kind::LightImpact, Kind::MediumImpact, Kind::HeavyImpact, Kind::SoftImpact}) {
        service->Haptic(kind);
    }
    // Numbers beyond the known kinds, above and below, leave no impact behind.
    service->Haptic(static_cast<Kind>(4));
    service->Haptic(static_cast<Kind>(-1));
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::LightImpact, Kind::MediumImpact, Kind::HeavyImpact,
                                           Kind::SoftImpact}));
    ASSERT_FALSE(haptics->Impacts().empty());
    EXPECT_DOUBLE_EQ(haptics->Impacts()[0].GameTime, now);
    EXPECT_FALSE(haptics->Impacts()[0].Rumbled);
}

TEST_F(FeedbackServiceTest, LimitedKindsPlayOnceWithinTheirDelay) {
    struct Case {
        Kind kind;
        double gap;
        int plays;
    };
    // The gaps close in on each limit from both sides: the light one lies between 0.05 and 0.15 s,
    // the medium and heavy ones between 0.2 and 0.35 s.
    for (auto [kind, gap, plays] : {Case{Kind::LightImpact, 0.05, 1},
                                    {Kind::LightImpact, 0.15, 2},
                                    {Kind::MediumImpact, 0.2, 1},
                                    {Kind::MediumImpact, 0.35, 2},
                                    {Kind::HeavyImpact, 0.2, 1},
                                    {Kind::HeavyImpact, 0.35, 2}}) {
        AdvanceGame(1.0); // clear of the previous case's delay
        // Clearing empties the record but not the limiter's last time, which is why a full second
        // is let pass first.
        haptics->ClearImpacts();
        service->HapticLimited(kind);
        AdvanceGame(gap);
        service->HapticLimited(kind);
        EXPECT_EQ(static_cast<int>(haptics->Impacts().size()), plays) << static_cast<int>(kind) << " " << gap;
    }
}

TEST_F(FeedbackServiceTest, KindsAreLimitedSeparately) {
    service->HapticLimited(Kind::LightImpact);
    service->HapticLimited(Kind::MediumImpact);
    service->HapticLimited(Kind::HeavyImpact);
    // No time has passed, so this repeat is dropped although other kinds were played in between.
    service->HapticLimited(Kind::LightImpact);
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::LightImpact, Kind::MediumImpact, Kind::HeavyImpact}));
}

TEST_F(FeedbackServiceTest, SoftImpactPlaysOnlyUnlimited) {
    for (int i = 0; i < 3; ++i) {
        service->HapticLimited(Kind::SoftImpact);
        // A second between calls rules out a running delay as the reason for the silence.
        AdvanceGame(1.0);
    }
    EXPECT_TRUE(Played().empty());
    service->Haptic(Kind::SoftImpact);
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::SoftImpact}));
}

TEST_F(FeedbackServiceTest, SwitchedOffNothingPlaysButTheDelayStillStarts) {
    Storage::Data().HapticOn = false;
    service->Haptic(Kind::HeavyImpact);
    service->HapticLimited(Kind::LightImpact);
    EXPECT_TRUE(Played().empty());
    // The time is noted although nothing was played, so a call made while switched off still holds
    // back the next one.
    EXPECT_FLOAT_EQ(service->Limit(Kind::LightImpact).LastActivationTime,
                    static_cast<float>(Time::GameTime()));

    // The switch is read on every call.
    Storage::Data().HapticOn = true;
    // 0.05 s after the silent call the light limit still holds; another 0.1 s makes 0.15 s, and
    // the kind plays again.
    AdvanceGame(0.05);
    service->HapticLimited(Kind::LightImpact);
    EXPECT_TRUE(Played().empty());
    AdvanceGame(0.1);
    service->HapticLimited(Kind::LightImpact);
    service->Haptic(Kind::HeavyImpact);
    EXPECT_EQ(Played(), (std::vector<Kind>{Kind::LightImpact, Kind::HeavyImpact}));
}

TEST_F(FeedbackServiceTest, SlowMotionStretchesTheLimitInRealTime) {
    Time::SetTimeScale(0.5f);
    service->HapticLimited(Kind::LightImpact);
    engine->RunFrames(1, 0.15); // 0.15 s real, 0.075 s game
    service->HapticLimited(Kind::LightImpact);
    EXPECT_EQ(haptics->Impacts().size(), 1u);
    // The second frame brings game time to 0.15 s after 0.3 s of real time. A limit counted in
    // real time would have let the previous call through.
    engine->RunFrames(1, 0.15);
    service->HapticLimited(Kind::LightImpact);
    EXPECT_EQ(haptics->Impacts().size(), 2u);
}

TEST_F(FeedbackServiceTest, PlacedFromASceneAndCalledByName) {
    // The fixture's own service goes first, so that the registered one can only be the service
    // loaded from the scene data.
    DestroyImmediate(&service->GetGameObject());
    ObjectLoader loader(engine->Assets());
    const auto node =
        nlohmann::json::parse(R"({"name": "Feedback", "components": [{"type": "FeedbackService"}]})");
    auto object = loader.LoadObject(node, "services.json", *engine->Scenes().GetActiveScene());
    ASSERT_TRUE(object.Ok()) << object.Error();
    auto* placed = object.Value()->GetComponent<FeedbackService>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(Services::Feedback(), placed);
    auto local = std::make_unique<LocalHaptics>(LocalHapticsSettings{.UseGameController = false});
    LocalHaptics* recorded = local.get();
    placed->UseHaptics(std::move(local));

    const TypeInfo* info = TypeRegistry::Instance().Find("FeedbackService");
    ASSERT_NE(info, nullptr);
    // The operation is found by its name and takes the kind as a plain number; 2 arrives as the
    // heavy pattern.
    info->FindOperation("Haptic")->Call(*placed, EventArg(2));
    ASSERT_EQ(recorded->Impacts().size(), 1u);
    EXPECT_EQ(recorded->Impacts()[0].Type, HapticPattern::Heavy);
}

TEST(LocalHaptics, WithoutAWindowItStartsNoControllerAndStillRecords) {
    Testing::TempFolder folder;
    Engine engine(EngineSettings{
        .DataDir = folder.Path(), .PersistentDir = folder.Path(), .Seed = 1, .Clock = nullptr});
    // Default settings are used here, so controller use is not switched off as it is in the
    // fixture; it is the absence of a window that leaves it without support.
    LocalHaptics haptics;
    EXPECT_FALSE(haptics.ControllerSupport());
    haptics.Play(HapticPattern::Medium);
    // A number that is no pattern is dropped, so the record holds the medium impact alone.
    haptics.Play(static_cast<HapticPattern>(9));
    ASSERT_EQ(haptics.Impacts().size(), 1u);
    EXPECT_EQ(haptics.Impacts()[0].Type, HapticPattern::Medium);
}
