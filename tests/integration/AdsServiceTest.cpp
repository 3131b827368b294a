/*
 * Checks the ads service component: its registration, the place name of each placement, its answer
 * to readiness subscriptions and its interstitial timer. SetUp adds it to a holder object, and the
 * tests reach it both directly and through Services::Ads(), which must lead to the same instance.
 */
#include "integration/AdsService.h"
#include "IntegrationFixture.h"
#include "frame/Services.h"
#include "platform/engine/Time.h"

#include <climits>

namespace {

class AdsServiceTest : public Testing::IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        holder = Platform::GameObject::Create("Services");
        service = holder->AddComponent<AdsService>();
    }

    Platform::GameObject* holder = nullptr;
    AdsService* service = nullptr;
};

} // namespace

TEST_F(AdsServiceTest, RegistersWhileItLives) {
    EXPECT_EQ(Services::Ads(), service);
    EXPECT_EQ(AdsService::Instance, service);
    // The component goes with its holder and must clear both the service slot and Instance, or
    // they would point at a destroyed object.
    Platform::DestroyImmediate(holder);
    EXPECT_EQ(Services::Ads(), nullptr);
    EXPECT_EQ(AdsService::Instance, nullptr);
}

TEST_F(AdsServiceTest, EveryRewardedPlacementHasItsPlace) {
    using P = AdsService::AdsPlaces;
    struct Case {
        P place;
        const char* name;
    };
    // MultiplyCoins has an empty place, the same answer as for a value outside the enum such as
    // 42.
    for (auto [place, name] : {Case{P::MultiplyCoins, ""},
                               {P::GetCoins, "coin_mfzs"},
                               {P::GetItem, "skin_mfzs"},
                               {P::GetKeys, "dj_mfzs"},
                               {P::GetSpin, "rotary_mfzs"},
                               {P::SkipLevel, "pass_mfzs"},
                               {static_cast<P>(42), ""}}) {
        EXPECT_EQ(AdsService::AdsPlace(place), name) << static_cast<int>(place);
    }
}

TEST_F(AdsServiceTest, ReadinessSubscriptionsAreRefusedAndSaySo) {
    Testing::LogCapture log;
    int calls = 0;
    const auto callback = [&calls](bool) { ++calls; };
    EXPECT_FALSE(Services::Ads()->SubscribeForUpdateAdsStatus(AdsPlaces::GetKeys, callback));
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_NE(log.Errors[0].find("not implemented"), std::string::npos) << log.Errors[0];
    // Running frames shows that the refused callback is not called later either.
    engine->RunFrames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(service->Subscriptions().empty());

    // Removing a callback that was not stored leaves the list empty.
    Services::Ads()->UnSubscribeForUpdateAdsStatus(AdsPlaces::GetKeys, callback);
    EXPECT_TRUE(service->Subscriptions().empty());
}

TEST_F(AdsServiceTest, TheInterstitialTimerRestartsAtTheRealTime) {
    // Until the first reset the timer holds INT_MIN, far below any time the clock reaches.
    EXPECT_EQ(service->LocalInterstitalTimer(), static_cast<float>(INT_MIN));
    // Half speed tells the two clocks apart: 30 frames of 0.1 s are 3.0 s of real time but 1.5 s
    // of scaled time.
    Platform::Time::SetTimeScale(0.5f);
    engine->RunFrames(30, 0.1);
    Services::Ads()->ResetLocalIterstitialTimer();
    EXPECT_FLOAT_EQ(service->LocalInterstitalTimer(), 3.0f);
}
