/*
 * Runs RemoteService inside the engine against a local publisher SDK that becomes ready only after
 * a delay. The fixture writes the shipped config files, Publisher() fills a second folder with the
 * fetched texts and makes the SDK current, and StartService() then adds the component. Frames run
 * by hand move the clock, so a test can look at the service before and after the SDK is ready.
 */
#include "LogCapture.h"
#include "platform/engine/EngineFixture.h"

#include "frame/Configs.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "persistence/RemoteService.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "play/LevelsData.h"

using namespace Platform;

namespace {

class RemoteServiceTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data.Write("config/RemoteConfig.json", R"({ "Data": { "GiftCoins": 500, "HoldControl": false } })");
        data.Write("config/GameSettings.json", R"({ "LoopLevelsAfter": 1 })");
        // The reset follows the writes, so configs loaded after it come from these two files.
        Configs::ResetAll();
    }
    void TearDown() override {
        // Detaches the SDK while the object still exists, since the sdk member is destroyed only
        // after TearDown.
        IPublisherSdk::SetCurrent(nullptr);
        EngineTest::TearDown();
        Configs::ResetAll();
    }
    /// A publisher whose remote folder holds these texts and that is ready after 0.5 s.
    void Publisher(const std::map<std::string, std::string>& texts) {
        for (const auto& [file, text] : texts) {
            remote.Write(file, text);
        }
        sdk = std::make_unique<LocalPublisherSdk>(
            LocalPublisherSettings{.InitDelaySeconds = 0.5, .RemoteConfigDir = remote.Path()});
        // The current SDK is set as a raw pointer; the sdk member keeps the ownership.
        IPublisherSdk::SetCurrent(sdk.get());
        sdk->Initialize({"local"});
    }
    RemoteService* StartService() { return GameObject::Create("Services")->AddComponent<RemoteService>(); }

    Testing::TempFolder remote;
    std::unique_ptr<LocalPublisherSdk> sdk;
};

} // namespace

TEST_F(RemoteServiceTest, WaitsForThePublisherThenInstallsTheTexts) {
    LogCapture log;
    Publisher({{"RemoteConfigData.json", R"({ "giftcoins": 900, "HoldControl": true })"},
               {"OrderOfLevels.json", R"({ "OrderOfLevels": [[1, 0], [2, 3]] })"}});
    RemoteService* service = StartService();
    // The service can be reached as soon as the component is added, before any frame has run and
    // before it is inited.
    EXPECT_EQ(Services::Remote(), service);
    // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay; the ten further ones below reach
    // 0.6 s.
    engine->RunFrames(20, 0.02);
    EXPECT_FALSE(service->Inited()) << "the SDK is not ready before 0.5 s";
    EXPECT_EQ(service->Levels(), nullptr);
    engine->RunFrames(10, 0.02);
    ASSERT_TRUE(service->Inited());
    EXPECT_EQ(service->ConfigData().GiftCoins, 900);
    EXPECT_TRUE(service->ConfigData().HoldControl);
    ASSERT_NE(service->Levels(), nullptr);
    EXPECT_EQ(service->Levels()->OrderOfLevels, (std::vector<std::vector<int>>{{1, 0}, {2, 3}}));
    EXPECT_EQ(log.Count("Log: Icoming config/"), 1);
}

TEST_F(RemoteServiceTest, BrokenOrMissingTextsKeepTheShippedValues) {
    Testing::LogCapture log;
    Publisher({{"RemoteConfigData.json", "{ not json"}});
    RemoteService* service = StartService();
    // 0.8 s, well past the delay, so the service is inited although one text is broken and the
    // others are missing.
    engine->RunFrames(40, 0.02);
    ASSERT_TRUE(service->Inited());
    EXPECT_EQ(service->ConfigData().GiftCoins, 500);
    EXPECT_FALSE(service->ConfigData().HoldControl);
    ASSERT_NE(service->Levels(), nullptr) << "the default order stands in for a missing one";
}
