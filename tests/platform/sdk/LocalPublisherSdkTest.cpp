/*
 * Checks LocalPublisherSdk from outside: its start delay, the remote texts it hands over, the
 * analytics lines it appends and the localized strings it looks up. Texts are read only after
 * Initialize and the delay, from the fixture's data folder or a given one, while the analytics and
 * string tests never call Initialize. Failures are judged by the captured log as well as by
 * returned values, because the sdk answers with empty texts or no string and the game goes on.
 */
#include "platform/sdk/LocalPublisherSdk.h"

#include "platform/engine/EngineFixture.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

using Platform::LocalPublisherSdk;

namespace {

Platform::LocalPublisherSettings Delay(double seconds, std::filesystem::path folder = {}) {
    Platform::LocalPublisherSettings settings;
    settings.InitDelaySeconds = seconds;
    settings.RemoteConfigDir = std::move(folder);
    return settings;
}

class LocalPublisherSdkTest : public Testing::EngineTest {
protected:
    // Gives an empty list when the file cannot be read. The parse throws on a line that is not
    // JSON, so a half-written line fails the test that asks.
    std::vector<nlohmann::json> AnalyticsLines() {
        std::vector<nlohmann::json> lines;
        auto text = engine->Persistent().ReadAllText("analytics.jsonl");
        if (!text) {
            return lines;
        }
        std::istringstream in(text.Value());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

} // namespace

TEST_F(LocalPublisherSdkTest, InitialisesOnceTheDelayHasPassedInRealTime) {
    LocalPublisherSdk sdk(Delay(2.0));
    // Three seconds pass, more than the 2.0 s delay, so a clock started by the constructor would
    // show up here.
    engine->RunFrames(300, 0.01);
    EXPECT_FALSE(sdk.IsInitialized()); // not asked to yet
    sdk.Initialize({"local"});
    // 1.99 s after the request, just short of the delay; the two frames that follow reach 2.01 s,
    // which leaves room for rounding in the summed steps.
    engine->RunFrames(199, 0.01);
    EXPECT_FALSE(sdk.IsInitialized());
    engine->RunFrames(2, 0.01);
    EXPECT_TRUE(sdk.IsInitialized());
}

TEST_F(LocalPublisherSdkTest, DeliversTheFourTextsFromTheDataFolderOrAGivenOne) {
    data.Write("remote/OrderOfLevels.json", R"({"OrderOfLevels": [[0]]})");
    data.Write("remote/RemoteConfigData.json", R"({"GiftCoins": 7})");
    // With a zero delay the texts can be read right after Initialize, with no frame run between.
    LocalPublisherSdk shipped(Delay(0.0));
    shipped.Initialize({});
    const Platform::PublisherTexts texts = shipped.GetGameConfig();
    EXPECT_EQ(texts.OrderOfLevels, R"({"OrderOfLevels": [[0]]})");
    EXPECT_EQ(texts.RemoteConfigData, R"({"GiftCoins": 7})");
    EXPECT_EQ(texts.RemoteShopData, ""); // missing: the shipped values apply

    Testing::TempFolder other;
    other.Write("RemoteShopData.json", R"({"Content": []})");
    other.Write("Secret.json", "not delivered");
    LocalPublisherSdk given(Delay(0.0, other.Path()));
    given.Initialize({});
    EXPECT_EQ(given.GetGameConfig(), (Platform::PublisherTexts{"", R"({"Content": []})", "", ""}));
}

TEST_F(LocalPublisherSdkTest, ReadsTheTextsOnceALaunch) {
    Testing::TempFolder folder;
    folder.Write("RemoteShopData.json", R"({"Content": []})");
    LocalPublisherSdk sdk(Delay(0.0, folder.Path()));
    sdk.Initialize({});
    const Platform::PublisherTexts first = sdk.GetGameConfig();
    folder.Write("RemoteShopData.json", R"({"Content": [1]})");
    EXPECT_EQ(sdk.GetGameConfig(), first);
    // The raw config carries the text as an escaped JSON string, hence the backslashes in the raw
    // literal.
    EXPECT_NE(sdk.GetRawRemoteConfig().find(R"({\"Content\": []})"), std::string::npos)
        << sdk.GetRawRemoteConfig();
}

TEST_F(LocalPublisherSdkTest, GivesNoTextsBeforeInitialisationOrFromFilesItMustNotRead) {
    Testing::TempFolder folder;
    folder.Write("RemoteConfigData.json", std::string(LocalPublisherSdk::MAX_REMOTE_BYTES + 1, ' '));
    std::filesystem::create_directories(folder.Path() / "OrderOfLevels.json");
    ASSERT_EQ(mkfifo((folder.Path() / "RemoteShopData.json").c_str(), 0600), 0); // would block a plain read
    folder.Write("RemoteSpecialLevels.json", R"({"OfferLevels": [3]})");

    LocalPublisherSdk sdk(Delay(1.0, folder.Path()));
    EXPECT_EQ(sdk.GetGameConfig(), Platform::PublisherTexts{});
    sdk.Initialize({});
    engine->RunFrames(2, 0.5);
    Testing::LogCapture capture;
    // The call before initialisation must not have fixed the empty texts for the launch, or the
    // fourth one would be missing.
    EXPECT_EQ(sdk.GetGameConfig(), (Platform::PublisherTexts{"", "", "", R"({"OfferLevels": [3]})"}));
    // One line for each refused entry: the oversized file, the folder and the pipe.
    EXPECT_EQ(capture.Lines.size(), 3u);
}

TEST_F(LocalPublisherSdkTest, RecordsAnalyticsAsJsonLines) {
    LocalPublisherSdk sdk;
    // 0.25 is exact in binary, so four frames give a time of exactly 1.0 for the comparisons
    // below.
    engine->RunFrames(4, 0.25);
    sdk.LevelStarted(3);
    sdk.LevelCompleted(3, 0);
    sdk.SoftCurrencyOutcome(149, 500, "Hat");
    sdk.ItemGained("Hat", 4, Platform::ItemSource::SoftCurrency);
    EXPECT_FALSE(sdk.ShowRateUs() == false);

    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time": 1.0, "event": "level_started", "level": 3})"));
    EXPECT_EQ(lines[1].at("event"), "level_completed");
    EXPECT_EQ(
        lines[2],
        nlohmann::json::parse(
            R"({"time": 1.0, "event": "soft_currency_outcome", "amount": 149, "total": 500, "item": "Hat"})"));
    EXPECT_EQ(lines[3].at("source"), "SoftCurrency");
    EXPECT_EQ(lines[4].at("event"), "rate_us");
}

TEST_F(LocalPublisherSdkTest, AnalyticsThatCannotBeWrittenWarnOnceAndTheGameGoesOn) {
    Platform::LocalPublisherSettings settings;
    settings.AnalyticsFile = "../outside.jsonl";
    LocalPublisherSdk sdk(settings);
    Testing::LogCapture capture;
    sdk.CustomEvent("a");
    sdk.CustomEvent("b");
    EXPECT_EQ(capture.Lines.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(persistent.Path().parent_path() / "outside.jsonl"));
}

TEST_F(LocalPublisherSdkTest, AnalyticsSayAgainWhenTheyCanBeWrittenAgain) {
    LocalPublisherSdk sdk;
    const auto file = persistent.Path() / "analytics.jsonl";
    std::filesystem::create_directory(file); // a folder in the file's place fails every append
    Testing::LogCapture capture;
    sdk.CustomEvent("a");
    sdk.CustomEvent("b");
    std::filesystem::remove(file);
    sdk.CustomEvent("c");
    sdk.CustomEvent("d");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    sdk.CustomEvent("e");

    // Event a warns, b is silent, c reports the recovery, d is silent, and e warns anew because
    // the recovery reset the state.
    ASSERT_EQ(capture.Lines.size(), 3u);
    EXPECT_NE(capture.Lines[0].find("analytics not recorded"), std::string::npos);
    EXPECT_NE(capture.Lines[1].find("analytics recorded again"), std::string::npos);
    EXPECT_NE(capture.Lines[2].find("analytics not recorded"), std::string::npos);
}

TEST_F(LocalPublisherSdkTest, LocalizedStringsComeFromDataById) {
    data.Write("sdk/LocalizedStrings.json", R"({"level": "LEVEL", "broken": 5})");
    LocalPublisherSdk sdk;
    Testing::LogCapture capture;
    EXPECT_EQ(sdk.GetLocalizedString("level"), "LEVEL");
    EXPECT_EQ(sdk.GetLocalizedString("broken"), std::nullopt);
    EXPECT_EQ(sdk.GetLocalizedString("missing"), std::nullopt);
    EXPECT_EQ(capture.Errors.size(), 1u);

    Platform::LocalPublisherSettings settings;
    // The default file does hold "level", so getting nothing shows that the setting decides which
    // file is read.
    settings.StringsResource = "sdk/Nothing";
    LocalPublisherSdk none(settings);
    EXPECT_EQ(none.GetLocalizedString("level"), std::nullopt);
}

TEST(LocalPublisherSdkShipped, DeliversTheShippedRemoteTexts) {
    // A plain Engine instead of the fixture, so the texts are not taken from a test's own folder.
    Platform::Engine engine;
    LocalPublisherSdk sdk(Delay(0.0));
    sdk.Initialize({});
    const Platform::PublisherTexts texts = sdk.GetGameConfig();
    for (const std::string* text :
         {&texts.RemoteConfigData, &texts.RemoteShopData, &texts.OrderOfLevels, &texts.RemoteSpecialLevels}) {
        // An empty string is not valid JSON, so a text that was not delivered fails here too.
        EXPECT_TRUE(nlohmann::json::accept(*text)) << *text;
    }
}
