/*
 * Checks what analytics calls send to the publisher and what they write to the log. Reports start
 * in two ways: a component listens to ServicesEvents and turns raises into progression events,
 * while purchases, coins, keys and custom events are reported by static calls. Many tests compare
 * both outputs, since they differ in places: some calls are only logged, and some details reach
 * only the log.
 */
#include "integration/AnalyticsEvents.h"
#include "IntegrationFixture.h"

using nlohmann::json;
using Status = AnalyticsEvents::ProgressionStatus;

namespace {

class AnalyticsEventsTest : public Testing::IntegrationTest {
protected:
    void SetUp() override {
        IntegrationTest::SetUp();
        // This listener is what links ServicesEvents to the reports; once it is destroyed, a raise
        // reports nothing.
        Platform::GameObject::Create("Services")->AddComponent<AnalyticsEvents>();
    }
};

} // namespace

TEST_F(AnalyticsEventsTest, LevelEventsReportProgressionOnceEach) {
    game.CurrentLevel = 7;
    // Five raises give three reports, as Init and DeInit add none. The level comes from
    // game.CurrentLevel, and the flag passed to Victory does not appear in the report.
    ServicesEvents::Init();
    ServicesEvents::StartGame();
    ServicesEvents::Defeat();
    ServicesEvents::Victory(true);
    ServicesEvents::DeInit();
    EXPECT_EQ(Events(), (std::vector<json>{{{"event", "level_started"}, {"level", 7}},
                                           {{"event", "level_failed"}, {"level", 7}, {"score", 0}},
                                           {{"event", "level_completed"}, {"level", 7}, {"score", 0}}}));
    EXPECT_EQ(Log, (std::vector<std::string>{"Log: Analytics:ProgressionEvent: Start,7",
                                             "Log: Analytics:ProgressionEvent: Fail,7",
                                             "Log: Analytics:ProgressionEvent: Complete,7"}));
}

TEST_F(AnalyticsEventsTest, ADestroyedListenerReportsNothing) {
    auto* listener = engine->Scenes().FindObjectOfType<AnalyticsEvents>();
    ASSERT_NE(listener, nullptr);
    // Nobody unsubscribes by hand here: destroying the object has to be enough to end the
    // subscription.
    Platform::DestroyImmediate(&listener->GetGameObject());
    ServicesEvents::Defeat();
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(AnalyticsEventsTest, BoughtItemReportsTheWholeCoinsThenTheUnlock) {
    // One purchase sends two events, the spending first and then the gain. The publisher gets the
    // price cut to whole coins, 149.9 to 149 where rounding would give 150, while the log keeps
    // 149.9.
    AnalyticsEvents::TrackItemBought({"Hotdog", 149.9f, ContentDataCostType::Сurrency, 4}, 500);
    EXPECT_EQ(Events(),
              (std::vector<json>{
                  {{"event", "soft_currency_outcome"}, {"amount", 149}, {"total", 500}, {"item", "Hotdog"}},
                  {{"event", "item_gained"}, {"item", "Hotdog"}, {"owned", 4}, {"source", "SoftCurrency"}}}));
    // The enum name begins with the Cyrillic letter U+0421, not a Latin C, and the log prints it
    // that way. The escape makes the difference visible, as the two letters look alike.
    EXPECT_EQ(Log, (std::vector<std::string>{"Log: Analytics:ItemBought: Hotdog,149.9,\u0421urrency,500",
                                             "Log: Analytics:ItemUnlocked: Hotdog,4,SoftCurrency"}));
}

TEST_F(AnalyticsEventsTest, SourceFollowsTheCostTypeUnlessAGift) {
    struct Case {
        ContentDataCostType costType;
        bool isGift;
        const char* source;
    };
    // Currency and Ads have sources of their own, while None and IAP share "Free". A gift is
    // "Free" whatever its cost type.
    for (auto [costType, isGift, source] : {Case{ContentDataCostType::Сurrency, false, "SoftCurrency"},
                                            {ContentDataCostType::Ads, false, "Ads"},
                                            {ContentDataCostType::None, false, "Free"},
                                            {ContentDataCostType::IAP, false, "Free"},
                                            {ContentDataCostType::Сurrency, true, "Free"},
                                            {ContentDataCostType::Ads, true, "Free"}}) {
        // The log is emptied so that one exact line can be expected for each case. The publisher's
        // record keeps growing, which is why its last entry is read.
        Log.clear();
        AnalyticsEvents::TrackItemUnlocked({"Bun", 10.0f, costType, 2}, isGift);
        EXPECT_EQ(Recorded().back()["source"], source) << static_cast<int>(costType) << isGift;
        EXPECT_EQ(Log, std::vector<std::string>{std::string("Log: Analytics:ItemUnlocked: Bun,2,") + source});
    }
}

TEST_F(AnalyticsEventsTest, LostItemReportsItsSource) {
    // The source follows the cost type as it does for an unlock. The price of 3.0 reaches neither
    // the event nor the log line.
    AnalyticsEvents::TrackItemRewardLoss({"Bun", 3.0f, ContentDataCostType::Ads, 1});
    EXPECT_EQ(Events().back(),
              (json{{"event", "item_lost"}, {"item", "Bun"}, {"owned", 1}, {"source", "Ads"}}));
    EXPECT_EQ(Log.back(), "Log: Analytics:ItemLoss: Bun,1,Ads");
}

TEST_F(AnalyticsEventsTest, CoinsKeysAndCustomEvents) {
    AnalyticsEvents::CoinsRecieved("chest", 25, 125);
    // Keys go out as a custom event that carries just the name, so the numbers 1 and 3 are found
    // only in the log. This call writes two lines, the custom event's first, which makes four
    // lines for three events.
    AnalyticsEvents::KeyReceived("level_key", 1, 3);
    AnalyticsEvents::CustomEvent("shop_open");
    EXPECT_EQ(Events(),
              (std::vector<json>{
                  {{"event", "soft_currency_income"}, {"amount", 25}, {"total", 125}, {"place", "chest"}},
                  {{"event", "custom"}, {"name", "level_key"}},
                  {{"event", "custom"}, {"name", "shop_open"}}}));
    EXPECT_EQ(Log, (std::vector<std::string>{"Log: Analytics:CoinsReceived: chest,25,125",
                                             "Log: Analytics:CustomEvent: level_key",
                                             "Log: Analytics:KeysReceived: level_key,1,3",
                                             "Log: Analytics:CustomEvent: shop_open"}));
}

TEST_F(AnalyticsEventsTest, RewardShownIsOnlyLogged) {
    AnalyticsEvents::TrackCoinsRewardShown();
    AnalyticsEvents::TrackItemRewardShown();
    AnalyticsEvents::TrackKeysRewardShown();
    AnalyticsEvents::TrackFortuneSpinRewardShown();
    // An empty record shows that none of the four calls above reached the publisher.
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(Log, (std::vector<std::string>{
                       "Log: Analytics:CoinsRewardShown", "Log: Analytics:ItemRewardShown",
                       "Log: Analytics:KeysRewardShown", "Log: Analytics:FortuneSpinRewardShown"}));
}

TEST_F(AnalyticsEventsTest, WithoutThePublisherReportsAreStillLogged) {
    // With no publisher set, sending must be skipped without losing the log line: two calls, two
    // lines.
    Platform::IPublisherSdk::SetCurrent(nullptr);
    AnalyticsEvents::ProgressionEvent(Status::Start);
    AnalyticsEvents::CustomEvent("x");
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(Log.size(), 2u);
}
