/*
 * Exercises LocalChannelSdk as a system of a running engine: timed adverts, banners and native
 * adverts, statistics, page requests and the panels it puts on screen. A test typically makes the
 * sdk with chosen settings, asks for an advert with a callback that stores the result in the
 * fixture, then runs frames, because results are delivered on a later frame and not inside the
 * request. Panels are looked up by object name or hit by raycast, so what counts is what the
 * scenes hold. A second group loads ChannelSettings from files and checks defaults, full contents
 * and errors.
 */
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/sdk/IPublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

using namespace Platform;

namespace {

class LocalChannelSdkTest : public Testing::EngineTest {
protected:
    // Adds a system on every call and keeps only the newest pointer. RemoveSystem does not clear
    // that pointer, so a test that removes the sdk must not use it again before another Make.
    LocalChannelSdk& Make(ChannelSettings settings = {}) {
        sdk = engine->AddSystem<LocalChannelSdk>(std::move(settings));
        return *sdk;
    }

    /// The result the callback got, if it has run.
    std::optional<AdResult> result;
    // Counts the runs, since a callback run twice with the same result would look the same in
    // result.
    int calls = 0;
    // Writes into the fixture through this; a later result overwrites an earlier one, so loops
    // that read it reset it between cases.
    IChannelSdk::AdCallback Capture() {
        return [this](AdResult r) {
            result = r;
            ++calls;
        };
    }

    // Reads the file straight from the persistent folder. A file that cannot be opened gives no
    // lines, and a line that is not JSON throws.
    [[nodiscard]] std::vector<nlohmann::json> AnalyticsLines() const {
        std::ifstream file(persistent.Path() / LocalChannelSdk::ANALYTICS_FILE);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    LocalChannelSdk* sdk = nullptr;
};

/// Default settings changed by one edit.
template <typename F>
ChannelSettings With(F edit) {
    ChannelSettings settings;
    edit(settings);
    return settings;
}

} // namespace

TEST_F(LocalChannelSdkTest, InstallsItselfWhileItLives) {
    Make(With([](ChannelSettings& s) {
        s.ChannelName = "vivo";
        s.ProjectId = "123456";
    }));
    ASSERT_EQ(ChannelSdk::Current(), sdk);
    EXPECT_EQ(ChannelSdk::Current()->ChannelName(), "vivo");
    EXPECT_EQ(ChannelSdk::Current()->ProjectId(), "123456");
    // Removal must clear the global as well, or later callers would follow a pointer to a system
    // that has gone.
    engine->RemoveSystem(sdk);
    EXPECT_EQ(ChannelSdk::Current(), nullptr);
}

TEST_F(LocalChannelSdkTest, WatchedAdvertShowsForItsRealTimeThenSucceeds) {
    Make(With([](ChannelSettings& s) {
        s.Ads = AdMode::Watch;
        s.WatchSeconds = 2.0f;
    }));
    Time::SetTimeScale(0.25f); // slow motion must not stretch the advert
    sdk->OpenAd("coin_mfzs", Capture());
    EXPECT_TRUE(sdk->IsAdShowing());
    EXPECT_EQ(sdk->ShowingPlace(), "coin_mfzs");

    engine->RunFrames(110, 1.0 / 60.0); // 1.83 s
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(sdk->IsAdShowing());

    // 122 frames in all make 2.03 s of real time; at this time scale game time would have reached
    // only about 0.5 s.
    engine->RunFrames(12, 1.0 / 60.0);
    EXPECT_EQ(result, AdResult::Success);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sdk->IsAdShowing());
    engine->RunFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalChannelSdkTest, ResultsArriveOnALaterFrameNeverInsideTheRequest) {
    struct Case {
        AdMode mode;
        float watchSeconds;
        AdResult expected;
    };
    // The 0 s advert is the sharpest case: it is over as soon as it opens, yet its result must
    // still wait for another frame.
    for (auto [mode, watchSeconds, expected] : {Case{AdMode::Fail, 2.0f, AdResult::Failed},
                                                {AdMode::None, 2.0f, AdResult::NotReady},
                                                {AdMode::Watch, 0.0f, AdResult::Success}}) {
        ChannelSettings settings;
        settings.Ads = mode;
        settings.WatchSeconds = watchSeconds;
        // Not added to the engine, so RunFrames only moves the frame on and the test decides when
        // OnBeginFrame runs, which makes the same-frame call possible.
        LocalChannelSdk local(settings);
        result.reset();
        local.OpenAd("pass_mfzs", Capture());
        EXPECT_FALSE(result.has_value()) << AdModeName(mode);
        local.OnBeginFrame(); // same frame as the request
        EXPECT_FALSE(result.has_value()) << AdModeName(mode);
        engine->RunFrames(1);
        local.OnBeginFrame();
        EXPECT_EQ(result, expected) << AdModeName(mode);
    }
}

TEST_F(LocalChannelSdkTest, ReadinessFollowsTheSetting) {
    Make(With([](ChannelSettings& s) { s.Ads = AdMode::None; }));
    EXPECT_FALSE(sdk->IsAdReady("dj_mfzs"));
    sdk->SetAdMode(AdMode::Fail);
    // Fail still counts as ready, since the failure comes only after an advert has been asked for.
    EXPECT_TRUE(sdk->IsAdReady("dj_mfzs"));
    sdk->SetAdMode(AdMode::Watch);
    EXPECT_TRUE(sdk->IsAdReady("dj_mfzs"));
}

TEST_F(LocalChannelSdkTest, ASecondAdvertWhileOneShowsIsNotReady) {
    Make(With([](ChannelSettings& s) {
        s.Ads = AdMode::Watch;
        s.WatchSeconds = 1.0f;
    }));
    std::optional<AdResult> first;
    sdk->OpenAd("coin_mfzs", [&](AdResult r) { first = r; });
    // The refused request gets its own NotReady a frame later and leaves the first advert, and its
    // callback, untouched.
    sdk->OpenAd("skin_mfzs", Capture());
    engine->RunFrames(1);
    EXPECT_EQ(result, AdResult::NotReady);
    EXPECT_EQ(sdk->ShowingPlace(), "coin_mfzs");
    engine->RunFrames(70);
    EXPECT_EQ(first, AdResult::Success);
}

TEST_F(LocalChannelSdkTest, ClosingAnAdvertBeforeItsEndFailsIt) {
    Make(With([](ChannelSettings& s) {
        s.Ads = AdMode::Watch;
        s.WatchSeconds = 2.0f;
    }));
    sdk->OpenAd("rotary_mfzs", Capture());
    engine->RunFrames(10);
    sdk->CloseAd("rotary_mfzs");
    EXPECT_FALSE(sdk->IsAdShowing());
    engine->RunFrames(1);
    EXPECT_EQ(result, AdResult::Failed);
    // Runs on so that the closed advert's own end could deliver a second result if its callback
    // had been kept.
    engine->RunFrames(200);
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalChannelSdkTest, ACallbackMayAskForTheNextAdvert) {
    Make(With([](ChannelSettings& s) {
        s.Ads = AdMode::Watch;
        s.WatchSeconds = 0.0f;
    }));
    int watched = 0;
    // A named std::function, because the callback has to pass itself on. Runs one and two open
    // another advert and the third stops, which gives watched = 3. If the finished advert still
    // counted as showing during its callback, the nested request would be answered NotReady and
    // watched would stay at 1.
    std::function<void(AdResult)> again = [&](AdResult r) {
        if (r == AdResult::Success && ++watched < 3) {
            sdk->OpenAd("coin_mfzs", again);
        }
    };
    sdk->OpenAd("coin_mfzs", again);
    engine->RunFrames(10);
    EXPECT_EQ(watched, 3);
}

TEST_F(LocalChannelSdkTest, BannerAndNativeAdvertsStayUpUntilClosed) {
    Make(With([](ChannelSettings& s) { s.Ads = AdMode::Watch; }));
    sdk->OpenAd(LocalChannelSdk::BANNER_PLACE);
    EXPECT_TRUE(sdk->IsBannerShown());
    // The banner is tracked apart from the timed advert, so IsAdShowing stays false while it is
    // up.
    EXPECT_FALSE(sdk->IsAdShowing());
    const ScreenRect rect{10, 20, 300, 200};
    sdk->OpenNativeAd("load_msg", rect);
    EXPECT_EQ(sdk->NativeAds().at("load_msg"), rect);
    sdk->CloseAd("load_msg");
    sdk->CloseAd(LocalChannelSdk::BANNER_PLACE);
    EXPECT_TRUE(sdk->NativeAds().empty());
    EXPECT_FALSE(sdk->IsBannerShown());
}

TEST_F(LocalChannelSdkTest, NativeAdvertWhenReadyWaitsForReadiness) {
    Make(With([](ChannelSettings& s) { s.Ads = AdMode::None; }));
    // Not ready, so this request is dropped, while the next one is kept waiting. Only mini_video
    // appears once the mode changes.
    sdk->OpenNativeAd("load_msg", {});
    sdk->OpenNativeAdWhenReady("mini_video", {1, 2, 3, 4});
    engine->RunFrames(2);
    EXPECT_TRUE(sdk->NativeAds().empty());
    sdk->SetAdMode(AdMode::Watch);
    engine->RunFrames(1);
    EXPECT_EQ(sdk->NativeAds().size(), 1u);
    EXPECT_EQ(sdk->NativeAds().at("mini_video"), (ScreenRect{1, 2, 3, 4}));
}

TEST_F(LocalChannelSdkTest, PlaceLevelRules) {
    ChannelSettings settings;
    // Steps count from From: levels 3, 5, 7 and so on open. Level 4 is one past 3, not a multiple
    // of 2, and level 7 is four past, which is. A place with no rule, like level_win, opens at the
    // levels tried.
    settings.PlaceLevels["level_fail"] = {.From = 3, .Every = 2};
    Make(settings);
    struct Case {
        const char* place;
        int level;
        bool opens;
    };
    for (auto [place, level, opens] : {Case{"level_fail", 1, false},
                                       {"level_fail", 3, true},
                                       {"level_fail", 4, false},
                                       {"level_fail", 7, true},
                                       {"level_win", 1, true},
                                       {"level_win", 8, true}}) {
        EXPECT_EQ(sdk->ShouldOpenAdAtLevel(place, level), opens) << place << " " << level;
    }
}

TEST_F(LocalChannelSdkTest, StatisticsAreJsonLinesWithGameTime) {
    Make();
    engine->RunFrames(30, 0.1);
    // Taken after the frames and before the events; no frame runs in between, so the logged time
    // can be compared exactly.
    const double gameTime = Time::GameTime();
    sdk->Event("self_inGame", {{"level", "3"}, {"fail", "2"}, {"skip", "0"}});
    sdk->Event("app_home_show", {});
    sdk->LevelStart("3");
    sdk->LevelFail("3", "0");
    sdk->LevelFinish("3", "0");

    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 5u);
    // Compares the whole object, so an extra or missing member fails. The nested pairs become a
    // JSON object because each pair starts with a string.
    EXPECT_EQ(lines[0], (nlohmann::json{{"sdk", "channel"},
                                        {"event", "self_inGame"},
                                        {"params", {{"level", "3"}, {"fail", "2"}, {"skip", "0"}}},
                                        {"time", gameTime}}));
    EXPECT_EQ(lines[1]["params"], nlohmann::json::object());
    EXPECT_EQ(lines[2]["event"], "level_start");
    EXPECT_EQ(lines[3]["event"], "level_fail");
    EXPECT_EQ(lines[3]["params"], (nlohmann::json{{"level", "3"}, {"value", "0"}}));
    EXPECT_EQ(lines[4]["event"], "level_finish");
}

TEST_F(LocalChannelSdkTest, StatisticsNeverCarryTheProjectId) {
    Make(With([](ChannelSettings& s) {
        s.ChannelName = "oppo";
        s.ProjectId = "987654";
    }));
    sdk->Event("universal_skin_click", {{"unlock_skins", "a"}});
    sdk->LevelStart("1");
    std::ifstream file(persistent.Path() / LocalChannelSdk::ANALYTICS_FILE);
    std::stringstream text;
    // Searches the raw text instead of chosen members, so the id is caught wherever in a line it
    // might appear.
    text << file.rdbuf();
    EXPECT_EQ(text.str().find("987654"), std::string::npos);
}

TEST_F(LocalChannelSdkTest, BrokenTextStillGivesOneValidLine) {
    Make();
    // The bytes FF and FE never occur in UTF-8, and nlohmann's dump throws on such text by
    // default. The event must still end as one line that parses.
    sdk->Event("universal_skin_click", {{"use_skins", std::string("skin\xff\xfe")}});
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "universal_skin_click");
}

TEST_F(LocalChannelSdkTest, UnwritableLogIsReportedOnceAndAgainWhenItRecovers) {
    Make();
    // A folder in the file's place makes every append fail, whatever the process's rights.
    const auto file = persistent.Path() / LocalChannelSdk::ANALYTICS_FILE;
    std::filesystem::create_directory(file);
    Testing::LogCapture log;
    // Ten failed appends, two for each round, must add up to one log line.
    for (int i = 0; i < 5; ++i) {
        sdk->LevelStart("1");
        sdk->Event("app_home_show", {});
    }
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("analytics.jsonl"), std::string::npos);

    std::filesystem::remove(file);
    sdk->Event("app_home_show", {});
    sdk->Event("app_home_show", {});
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_NE(log.Lines[1].find("written again"), std::string::npos);
    // Only the two events sent after the recovery are there; those that failed are not kept and
    // written later.
    EXPECT_EQ(AnalyticsLines().size(), 2u);
}

TEST_F(LocalChannelSdkTest, PagesAndDialogsAreKeptForTheUi) {
    Make(With([](ChannelSettings& s) { s.HasExitDialog = true; }));
    EXPECT_TRUE(sdk->HasExitDialog());
    sdk->OpenExitDialog();
    sdk->OpenMoreGames();
    sdk->OpenPrivacyPolicy();
    sdk->OpenUserAgreement();
    sdk->CallActivityFunction("screenDebugDialog");
    // In the order of the calls. Only the activity function carries a text, the name passed in.
    const std::vector<ChannelRequest> expected = {
        {ChannelRequestKind::ExitDialog, ""},
        {ChannelRequestKind::MoreGames, ""},
        {ChannelRequestKind::PrivacyPolicy, ""},
        {ChannelRequestKind::UserAgreement, ""},
        {ChannelRequestKind::ActivityFunction, "screenDebugDialog"}};
    EXPECT_EQ(sdk->Requests(), expected);
    // Taking hands the list over and empties it, so the UI handles a request once; Requests just
    // looks.
    EXPECT_EQ(sdk->TakeRequests(), expected);
    EXPECT_TRUE(sdk->Requests().empty());
}

TEST_F(LocalChannelSdkTest, QuitStopsTheEngine) {
    Make();
    EXPECT_FALSE(engine->QuitRequested());
    sdk->QuitApplication();
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(sdk->Requests().back().Kind, ChannelRequestKind::Quit);
}

class ChannelSettingsTest : public Testing::EngineTest {
protected:
    void WriteSettings(const std::string& text) {
        // An ofstream does not create folders. The temporary stream is closed at the end of its
        // statement, so the text is complete before a load starts.
        std::filesystem::create_directories(data.Path() / "config");
        std::ofstream(data.Path() / "config" / "ChannelSettings.json") << text;
    }
};

TEST_F(ChannelSettingsTest, MissingFileGivesDefaults) {
    // No file is a normal case: the load succeeds with the same values as a default-constructed
    // ChannelSettings.
    auto settings = ChannelSettings::Load(engine->Assets());
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    EXPECT_EQ(settings.Value(), ChannelSettings{});
    EXPECT_EQ(settings->Ads, AdMode::Watch);
    EXPECT_EQ(settings->WatchSeconds, 2.0f);
}

TEST_F(ChannelSettingsTest, ReadsEveryMember) {
    WriteSettings(R"({"ChannelName": "vivo", "ProjectId": "555001", "Ads": "fail", "WatchSeconds": 0.5,
                     "HasExitDialog": true, "PlaceLevels": {"level_win": {"From": 4, "Every": 3}}})");
    auto settings = ChannelSettings::Load(engine->Assets());
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    EXPECT_EQ(settings->ChannelName, "vivo");
    EXPECT_EQ(settings->ProjectId, "555001");
    EXPECT_EQ(settings->Ads, AdMode::Fail);
    EXPECT_EQ(settings->WatchSeconds, 0.5f);
    EXPECT_TRUE(settings->HasExitDialog);
    EXPECT_EQ(settings->PlaceLevels.at("level_win"), (AdLevelRule{4, 3}));
}

TEST_F(ChannelSettingsTest, BadMembersFailNamingFileAndMember) {
    struct Case {
        const char* text;
        const char* member;
    };
    // Values are neither converted nor clamped: From as the text "2" is refused although it reads
    // as a number, as are a negative time and an Every of 0.
    for (auto [text, member] : {Case{R"({"Ads": "sometimes"})", "Ads"},
                                {R"({"WatchSeconds": -1})", "WatchSeconds"},
                                {R"({"ChannelName": 7})", "ChannelName"},
                                {R"({"HasExitDialog": "yes"})", "HasExitDialog"},
                                {R"({"PlaceLevels": {"banner": {"Every": 0}}})", "PlaceLevels.banner"},
                                {R"({"PlaceLevels": {"banner": {"From": "2"}}})", "PlaceLevels.banner"}}) {
        WriteSettings(text);
        // Each case rewrites the same file, so a copy cached for the case before could otherwise
        // be read again.
        engine->Assets().ClearCache();
        auto settings = ChannelSettings::Load(engine->Assets());
        ASSERT_FALSE(settings.Ok()) << text;
        EXPECT_NE(settings.Error().find("config/ChannelSettings"), std::string::npos) << settings.Error();
        EXPECT_NE(settings.Error().find(member), std::string::npos) << settings.Error();
    }
}

TEST_F(ChannelSettingsTest, ShippedSettingsLoad) {
    // Reads SKEWER_DATA_DIR, not the fixture's data folder where the other tests write.
    Resources shipped(SKEWER_DATA_DIR);
    auto settings = ChannelSettings::Load(shipped);
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    EXPECT_FALSE(settings->ChannelName.empty());
}

namespace {

/// The advert panel's root as the scenes hold it, found by name like any other object.
GameObject* PanelInScenes() {
    return GameObject::Find(LocalAdvertPanel::OBJECT_NAME);
}

} // namespace

TEST_F(LocalChannelSdkTest, ThePanelCoversTheScreenWhileTheAdvertPlaysThenGoes) {
    Make(With([](ChannelSettings& s) {
        s.Ads = AdMode::Watch;
        s.WatchSeconds = 2.0f;
    }));
    EXPECT_EQ(PanelInScenes(), nullptr);
    sdk->OpenAd("coin_mfzs", Capture());
    // The panel is there as soon as OpenAd returns, with no frame run.
    GameObject* panel = PanelInScenes();
    ASSERT_NE(panel, nullptr) << "no renderer is needed for the panel's objects";
    EXPECT_EQ(panel, sdk->AdvertPanel().Root());
    EXPECT_EQ(panel->GetScene()->Name(), LocalAdvertPanel::SCENE_NAME);
    EXPECT_EQ(panel->GetComponent<Canvas>()->SortOrder, LocalAdvertPanel::SORT_ORDER);
    EXPECT_EQ(sdk->AdvertPanel().Caption(), "ADVERT\ncoin_mfzs\n2");

    engine->RunFrames(90, 1.0 / 60.0); // 1.5 s: half a second left
    EXPECT_TRUE(sdk->AdvertPanel().IsShown());
    // Seconds left are rounded up, so 0.5 s shows as 1; at the start the full 2.0 s shows as 2.
    EXPECT_EQ(sdk->AdvertPanel().Caption(), "ADVERT\ncoin_mfzs\n1");

    engine->RunUntil([&] { return result.has_value(); }, 5.0);
    EXPECT_EQ(result, AdResult::Success);
    EXPECT_FALSE(sdk->AdvertPanel().IsShown());
    engine->RunFrames(1);
    EXPECT_EQ(PanelInScenes(), nullptr);
    EXPECT_EQ(sdk->AdvertPanel().Root(), nullptr);
}

TEST_F(LocalChannelSdkTest, OnlyAPlayingAdvertShowsThePanel) {
    struct Case {
        AdMode mode;
        const char* place;
    };
    // In the last case the mode would play an advert, but the banner place does not go through the
    // panel.
    for (auto [mode, place] :
         {Case{AdMode::Fail, "coin_mfzs"}, {AdMode::None, "coin_mfzs"}, {AdMode::Watch, "banner"}}) {
        LocalChannelSdk& local = Make(With([mode](ChannelSettings& s) { s.Ads = mode; }));
        local.OpenAd(place, Capture());
        EXPECT_EQ(PanelInScenes(), nullptr) << AdModeName(mode) << " " << place;
        engine->RunFrames(3);
        EXPECT_EQ(PanelInScenes(), nullptr) << AdModeName(mode) << " " << place;
        engine->RemoveSystem(&local);
    }
}

TEST_F(LocalChannelSdkTest, ClosingTheAdvertTakesThePanelDown) {
    Make(With([](ChannelSettings& s) { s.Ads = AdMode::Watch; }));
    sdk->OpenAd("pass_mfzs", Capture());
    engine->RunFrames(5);
    sdk->CloseAd("pass_mfzs");
    EXPECT_FALSE(sdk->AdvertPanel().IsShown());
    engine->RunFrames(1);
    EXPECT_EQ(PanelInScenes(), nullptr);
}

TEST_F(LocalChannelSdkTest, ARemovedSdkLeavesNoPanelBehind) {
    Make(With([](ChannelSettings& s) { s.Ads = AdMode::Watch; }));
    sdk->OpenAd("skin_mfzs", Capture());
    // Removed in the middle of an advert. From here the panel is sought by name, as sdk is no
    // longer usable.
    engine->RemoveSystem(sdk);
    engine->RunFrames(1);
    EXPECT_EQ(PanelInScenes(), nullptr);
}

TEST_F(LocalChannelSdkTest, ThePanelTakesTheTouchesMeantForTheGame) {
    Scene* game = engine->Scenes().CreateScene("Game");
    auto* ui = engine->AddSystem<UI::UISystem>();
    ui->SetScreenSize({1080.0f, 1920.0f});
    GameObject* hud = GameObject::Create("Hud", game);
    hud->AddComponent<Canvas>()->SortOrder = 100;
    GameObject* playArea = GameObject::Create("PlayArea", game);
    playArea->GetTransform().SetParent(&hud->GetTransform(), false);
    UI::RectTransform::Require(*playArea).StretchToParent();
    playArea->AddComponent<UI::Image>();
    Make(With([](ChannelSettings& s) {
        s.Ads = AdMode::Watch;
        s.WatchSeconds = 1.0f;
    }));
    const glm::vec2 middle{540.0f, 960.0f};
    // No frame has run yet, so the tree is refreshed by hand before the first raycast.
    ui->Refresh();
    ASSERT_EQ(ui->Tree().Raycast(middle), playArea);

    sdk->OpenAd("dj_mfzs", Capture());
    engine->RunFrames(1);
    GameObject* hit = ui->Tree().Raycast(middle);
    ASSERT_NE(hit, nullptr);
    // The hit may be a child of the panel, so its root is compared. Hitting the same object near
    // the corner at (5, 5) shows that it spans the screen.
    EXPECT_EQ(&hit->GetTransform().Root()->GetGameObject(), sdk->AdvertPanel().Root());
    EXPECT_EQ(ui->Tree().Raycast({5.0f, 5.0f}), hit) << "the whole screen is covered";

    engine->RunUntil([&] { return result.has_value(); }, 3.0);
    engine->RunFrames(1);
    ui->Refresh();
    EXPECT_EQ(ui->Tree().Raycast(middle), playArea);
}

TEST_F(LocalChannelSdkTest, PagesOpenAsTheirShippedTextAndCloseAgain) {
    std::filesystem::create_directories(data.Path() / "channel");
    // The first line becomes the title and the blank line after it is dropped. The rest is the
    // body, with its line break kept.
    std::ofstream(data.Path() / LocalChannelSdk::PRIVACY_POLICY_PAGE)
        << "Privacy\n\nWe keep nothing.\nReally.";
    auto* ui = engine->AddSystem<UI::UISystem>();
    ui->SetScreenSize({1080.0f, 1920.0f});
    Make();
    sdk->OpenPrivacyPolicy();
    const LocalPagePanel& page = sdk->PagePanel();
    ASSERT_TRUE(page.IsShown());
    EXPECT_EQ(page.Title(), "Privacy");
    EXPECT_EQ(page.Body(), "We keep nothing.\nReally.");
    ui->Refresh();
    GameObject* hit = ui->Tree().Raycast({540.0f, 960.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->GetTransform().Root()->GetGameObject(), page.Root()) << "the page takes the touches";

    ASSERT_NE(page.CloseButton(), nullptr);
    page.CloseButton()->Press();
    EXPECT_FALSE(page.IsShown());
    engine->RunFrames(1);
    EXPECT_EQ(page.Root(), nullptr);
}

TEST_F(LocalChannelSdkTest, AMissingPageStillOpensWithAWayOut) {
    Testing::LogCapture log;
    Make();
    sdk->OpenUserAgreement();
    const LocalPagePanel& page = sdk->PagePanel();
    ASSERT_TRUE(page.IsShown());
    // The player gets some text and a close button instead of an empty page that cannot be left.
    EXPECT_NE(page.Body(), "");
    EXPECT_NE(page.CloseButton(), nullptr);
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("UserAgreement"), std::string::npos) << log.Lines[0];
}

namespace {

/// A publisher with one translated text.
class OneTextPublisher final : public IPublisherSdk {
public:
    void Initialize(const PublisherSdkConfig&) override {}
    [[nodiscard]] bool IsInitialized() const override { return true; }
    [[nodiscard]] PublisherTexts GetGameConfig() override { return {}; }
    [[nodiscard]] std::string GetRawRemoteConfig() override { return {}; }
    void LevelStarted(int) override {}
    void LevelFailed(int, int) override {}
    void LevelCompleted(int, int) override {}
    void CustomEvent(const std::string&) override {}
    void SoftCurrencyIncome(int, int, const std::string&) override {}
    void SoftCurrencyOutcome(int, int, const std::string&) override {}
    void ItemGained(const std::string&, int, ItemSource) override {}
    void ItemLost(const std::string&, int, ItemSource) override {}
    bool ShowRateUs() override { return false; }
    // Knows one id; others give nullopt, the sign that there is no translation.
    [[nodiscard]] std::optional<std::string> GetLocalizedString(const std::string& id) override {
        if (id == LocalChannelSdk::NO_ADVERT_TEXT_ID) {
            return "Pas de publicité, réessayez plus tard";
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(LocalChannelSdkTest, ARewardedAdvertThatCannotShowSaysSoForAWhile) {
    struct Case {
        AdMode mode;
        bool rewarded;
        bool told;
    };
    // The message needs both a callback, which marks the request as rewarded, and an advert that
    // cannot show. A plain level advert that fails stays silent, and so does one watched to its
    // end.
    for (auto [mode, rewarded, told] : {Case{AdMode::Fail, true, true}, Case{AdMode::None, true, true},
                                        Case{AdMode::Fail, false, false}, Case{AdMode::Watch, true, false}}) {
        LocalChannelSdk& local = Make(With([mode](ChannelSettings& s) {
            s.Ads = mode;
            s.WatchSeconds = 0.5f;
        }));
        result.reset();
        if (rewarded) {
            local.OpenAd("coin_mfzs", Capture());
        } else {
            local.OpenAd("level_fail");
        }
        // 0.75 s: past the 0.5 s advert of the Watch case, yet within the time the message stays
        // up.
        engine->RunFrames(45, 1.0 / 60.0);
        EXPECT_EQ(local.Message().IsShown(), told) << AdModeName(mode) << " rewarded " << rewarded;
        if (told) {
            EXPECT_EQ(local.Message().Text(), LocalChannelSdk::NO_ADVERT_TEXT);
            EXPECT_NE(result, AdResult::Success);
            // The whole message time again on top of the 0.75 s already run, so it must have
            // ended.
            engine->RunFrames(static_cast<int>(LocalChannelSdk::MESSAGE_SECONDS * 60.0), 1.0 / 60.0);
            EXPECT_FALSE(local.Message().IsShown()) << "the message goes by itself";
        }
        engine->RemoveSystem(&local);
    }
}

TEST_F(LocalChannelSdkTest, TheNoAdvertMessageIsThePublishersTextWhenItHasOne) {
    OneTextPublisher publisher;
    // The publisher is a local object, so the global pointer must be put back before it goes. The
    // check before that is an EXPECT: an ASSERT would leave the test early and skip the restore.
    IPublisherSdk* before = IPublisherSdk::Current();
    IPublisherSdk::SetCurrent(&publisher);
    Make(With([](ChannelSettings& s) { s.Ads = AdMode::Fail; }));
    sdk->OpenAd("pass_mfzs", Capture());
    engine->RunFrames(2);
    EXPECT_EQ(sdk->Message().Text(), "Pas de publicité, réessayez plus tard");
    IPublisherSdk::SetCurrent(before);
}
