/*
 * Drives SdkController's static methods and checks what reaches the channel: rewarded videos,
 * placed adverts, native slots, pages and the build switches read from the channel name. Tests
 * about timing, rewards and analytics use the local channel with chosen settings; tests about
 * exact calls put a RecordingChannelSdk in scope, which takes over as the current channel. The
 * controller's flags are static and are reset by the fixture around each test, so inside a test
 * they carry over from one call to the next.
 */
#include "integration/SdkController.h"
#include "IntegrationFixture.h"
#include "RecordingChannelSdk.h"
#include "integration/SDKUseUI.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

using nlohmann::json;
using Platform::AdMode;
using Platform::ChannelSettings;
using Testing::RecordingChannelSdk;

namespace {

class SdkControllerTest : public Testing::IntegrationTest {
protected:
    /// Replaces the fixture's local channel by one with these settings.
    void UseLocal(AdMode mode, std::string channelName = "local") {
        // The old channel is removed before the new one is added, and the fixture's pointer is
        // then moved to the new one, so that later checks do not look at a removed system.
        engine->RemoveSystem(channel);
        ChannelSettings settings;
        settings.Ads = mode;
        settings.ChannelName = std::move(channelName);
        // Two seconds are 120 frames at the 60 frames a second that the tests below count with.
        settings.WatchSeconds = 2.0f;
        channel = engine->AddSystem<Platform::LocalChannelSdk>(settings);
    }

    /// The recorded "ad_video_ready" events' parameters.
    [[nodiscard]] std::vector<json> VideoReadyEvents() const {
        std::vector<json> found;
        for (const json& line : Recorded()) {
            // The default makes a line without an "event" key compare unequal instead of throwing.
            if (line.value("event", "") == "ad_video_ready") {
                found.push_back(line["params"]);
            }
        }
        return found;
    }

    // The callback holds this fixture, so it may run only while the test is alive. It counts
    // grants, which lets a test tell one from two.
    std::function<void()> Reward() {
        return [this] { ++rewards; };
    }
    int rewards = 0;
};

} // namespace

TEST_F(SdkControllerTest, AWatchedVideoGrantsOnceOnALaterFrameAfterItsRealTime) {
    UseLocal(AdMode::Watch);
    // If the advert followed game time, two seconds would take 8 real seconds, or 480 frames; the
    // reward expected after 122 frames shows that it does not.
    Platform::Time::SetTimeScale(0.25f); // slow motion must not stretch the advert
    SdkController::creatVideoAD("coin_mfzs", Reward());
    EXPECT_EQ(rewards, 0) << "never inside the request";
    EXPECT_TRUE(channel->IsAdShowing());

    engine->RunFrames(110); // 1.83 s of real time
    EXPECT_EQ(rewards, 0);
    // 110 + 12 = 122 frames, about 2.03 s, just past the two seconds of watching.
    engine->RunFrames(12);
    EXPECT_EQ(rewards, 1);
    // Five more seconds, longer than another whole video, must not bring a second grant.
    engine->RunFrames(300);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(VideoReadyEvents(), (std::vector<json>{{{"ad_pos", "coin_mfzs"}}}));
}

TEST_F(SdkControllerTest, AFailedOrMissingVideoGrantsNothing) {
    for (AdMode mode : {AdMode::Fail, AdMode::None}) {
        UseLocal(mode);
        rewards = 0;
        SdkController::creatVideoAD("pass_mfzs", Reward());
        // 300 frames are 5 s, well past the 2 s after which a watched video would have paid.
        engine->RunFrames(300);
        EXPECT_EQ(rewards, 0) << Platform::AdModeName(mode);
    }
    // Each request was still announced: the build shows adverts.
    EXPECT_EQ(VideoReadyEvents(), (std::vector<json>{{{"ad_pos", "pass_mfzs"}}, {{"ad_pos", "pass_mfzs"}}}));
}

TEST_F(SdkControllerTest, BuildsWithoutAdvertsGrantAtOnceWithoutAnalytics) {
    struct Case {
        const char* channelName;
        bool isAd;
    };
    // Two ways to be without adverts: the channel name with isAd still on, and isAd off under an
    // ordinary name. The mode is None in all rows, so the reward cannot come from a video.
    for (auto [channelName, isAd] : {Case{"sucai", true}, {"common", true}, {"local", false}}) {
        UseLocal(AdMode::None, channelName);
        SdkController::isAd = isAd;
        rewards = 0;
        SdkController::creatVideoAD("coin_mfzs", Reward());
        // No frame has run yet, so the grant must happen inside the call, unlike that of a watched
        // video.
        EXPECT_EQ(rewards, 1) << channelName;
        EXPECT_FALSE(channel->IsAdShowing()) << channelName;
        engine->RunFrames(200);
        EXPECT_EQ(rewards, 1) << channelName;
    }
    EXPECT_TRUE(VideoReadyEvents().empty());
}

TEST_F(SdkControllerTest, WithoutAChannelSdkNothingIsGrantedAndTheReasonIsLogged) {
    engine->RemoveSystem(channel);
    Testing::LogCapture log;
    SdkController::creatVideoAD("dj_mfzs", Reward());
    SdkController::creatAd("banner", 1);
    engine->RunFrames(200);
    EXPECT_EQ(rewards, 0);
    // One line for each call, in call order. Just the place name is looked for, so the wording of
    // the message may change.
    ASSERT_EQ(log.Lines.size(), 2u);
    EXPECT_NE(log.Lines[0].find("dj_mfzs"), std::string::npos) << log.Lines[0];
    EXPECT_NE(log.Lines[1].find("banner"), std::string::npos) << log.Lines[1];
}

TEST_F(SdkControllerTest, PlacedAdvertsFollowTheChannelsLevelsButTheBannerAlwaysOpens) {
    struct Case {
        const char* place;
        bool enabledAtSeven;
        bool opens;
    };
    // Only the level_win and level_fail places depend on the channel's answer for level 7; the
    // banner row is not enabled there and still opens.
    for (auto [place, enabledAtSeven, opens] : {Case{"level_win", true, true},
                                                {"level_win", false, false},
                                                {"level_fail", false, false},
                                                {"banner", false, true}}) {
        // A new recorder for each row starts with no calls and no enabled places, so rows cannot
        // affect one another.
        RecordingChannelSdk sdk;
        if (enabledAtSeven) {
            sdk.EnabledAtLevel.insert({place, 7});
        }
        SdkController::creatAd(place, 7);
        const std::vector<std::string> expected =
            opens ? std::vector<std::string>{std::string("OpenAd ") + place} : std::vector<std::string>{};
        EXPECT_EQ(sdk.Calls, expected) << place << " " << enabledAtSeven;
    }
}

TEST_F(SdkControllerTest, NoPlacedAdvertsInBuildsWithoutAdverts) {
    for (const char* channelName : {"sucai", "common"}) {
        RecordingChannelSdk sdk(channelName);
        // With level_win enabled at level 3, and a banner that needs no enabling, both would open
        // in an advert build; the silence comes from the channel name.
        sdk.EnabledAtLevel.insert({"level_win", 3});
        SdkController::creatAd("banner", 3);
        SdkController::creatAd("level_win", 3);
        SdkController::creatYsAD(true);
        SdkController::OpenYsAdWhenRead(true);
        EXPECT_TRUE(sdk.Calls.empty()) << channelName;
    }
}

TEST_F(SdkControllerTest, NativeSlotsOpenOnceAndCloseOnce) {
    RecordingChannelSdk sdk;
    // The expected text is built from the same rectangle function the slot is drawn in, so this
    // test does not depend on the numbers of the default slot.
    const std::string loadMsg = "OpenNativeAd load_msg " + RecordingChannelSdk::Text(SDKUseUI::LoadMsgRect());
    SdkController::creatYsAD(true);
    // The slot is already open, so the repeated request must not reach the channel; the same goes
    // for the second close.
    SdkController::creatYsAD(true);
    EXPECT_EQ(sdk.Calls, (std::vector<std::string>{loadMsg}));
    EXPECT_TRUE(SdkController::isYsAdOpen);
    SdkController::creatYsAD(false);
    SdkController::creatYsAD(false);
    EXPECT_EQ(sdk.Calls, (std::vector<std::string>{loadMsg, "CloseAd load_msg"}));
    EXPECT_FALSE(SdkController::isYsAdOpen);

    // Cleared so that the second slot's calls are compared on their own.
    sdk.Calls.clear();
    const std::string miniVideo =
        "OpenNativeAdWhenReady mini_video " + RecordingChannelSdk::Text(SDKUseUI::MiniVideoRect());
    // Closing a slot that was not open sends nothing, so the expected calls begin with the opening
    // one.
    SdkController::OpenYsAdWhenRead(false);
    SdkController::OpenYsAdWhenRead(true);
    SdkController::OpenYsAdWhenRead(true);
    SdkController::OpenYsAdWhenRead(false);
    EXPECT_EQ(sdk.Calls, (std::vector<std::string>{miniVideo, "CloseAd mini_video"}));
}

TEST_F(SdkControllerTest, ANativeSlotThatCouldNotOpenCanBeOpenedLater) {
    engine->RemoveSystem(channel);
    SdkController::creatYsAD(true);
    // Were the flag set here, the request after the channel appears would pass for a repeat and be
    // dropped.
    EXPECT_FALSE(SdkController::isYsAdOpen) << "nothing opened without a channel";
    RecordingChannelSdk sdk;
    SdkController::creatYsAD(true);
    EXPECT_EQ(sdk.Calls.size(), 1u);
}

TEST_F(SdkControllerTest, NativeAdvertsAreDrawnInTheShellsRectangles) {
    auto* ui = engine->AddSystem<Platform::UI::UISystem>();
    ui->SetScreenSize({1080.0f, 1920.0f});
    Platform::GameObject* root = Platform::GameObject::Create("SDKUseUI");
    root->AddComponent<Platform::Canvas>();
    Platform::GameObject* slot = Platform::GameObject::Create("LoadMsg");
    slot->GetTransform().SetParent(&root->GetTransform(), false);
    auto& rect = Platform::UI::RectTransform::Require(*slot);
    // With anchors and pivot all at the lower left, the anchored position is the slot's lower-left
    // corner in the canvas. So {100, 300} and {600, 400} should come back unchanged as the screen
    // rectangle.
    rect.AnchorMin = rect.AnchorMax = {0.0f, 0.0f};
    rect.Pivot = {0.0f, 0.0f};
    rect.AnchoredPosition = {100.0f, 300.0f};
    rect.SizeDelta = {600.0f, 400.0f};
    root->AddComponent<SDKUseUI>()->LoadMsgIMG = &rect;
    // Brings the layout up to date without running a frame, so the rectangle can be read at once.
    ui->Refresh();

    EXPECT_EQ(SDKUseUI::LoadMsgRect(), (Platform::ScreenRect{100.0f, 300.0f, 600.0f, 400.0f}));
    // MiniVideo has no rectangle assigned on this shell. Only a positive area is required, which
    // leaves the default slot's size free to change.
    const Platform::ScreenRect fallback = SDKUseUI::MiniVideoRect();
    EXPECT_GT(fallback.Width * fallback.Height, 0.0f) << "no rectangle given: a default slot";

    // Immediate destruction lets the next line see the cleared Instance without a frame in
    // between.
    Platform::DestroyImmediate(root);
    EXPECT_EQ(SDKUseUI::Instance, nullptr);
    const Platform::ScreenRect alone = SDKUseUI::LoadMsgRect();
    EXPECT_GT(alone.Width * alone.Height, 0.0f) << "no shell: a default slot";
}

TEST_F(SdkControllerTest, BuildSwitchesFollowTheChannelName) {
    struct Case {
        const char* channelName;
        bool isChannel;
        bool isCommon;
    };
    // An advert build is one that is neither channel nor common, so "vivo" counts as one just like
    // "local".
    for (auto [channelName, isChannel, isCommon] : {Case{"local", false, false},
                                                    {"sucai", true, false},
                                                    {"common", false, true},
                                                    {"vivo", false, false}}) {
        RecordingChannelSdk sdk(channelName);
        EXPECT_EQ(SDKUseUI::IsChannel(), isChannel) << channelName;
        EXPECT_EQ(SDKUseUI::IsCommon(), isCommon) << channelName;
        EXPECT_EQ(SDKUseUI::IsAdvertBuild(), !isChannel && !isCommon) << channelName;
    }
    // The recorders are out of scope by now, so removing the fixture's channel leaves none at all.
    engine->RemoveSystem(channel);
    EXPECT_TRUE(SDKUseUI::IsAdvertBuild()) << "no channel: adverts are expected, and none can show";
}

TEST_F(SdkControllerTest, PagesAndReadinessGoToTheChannel) {
    SdkController::openMoreGame();
    SdkController::PrivacyPolicy();
    SdkController::UserAgreementBy();
    SdkController::OnClickOpenDaemonScreenDebugDialog();
    using Platform::ChannelRequestKind;
    // The whole list is compared, so the order of the calls counts too. The last request also
    // carries the name of the activity function.
    EXPECT_EQ(channel->Requests(), (std::vector<Platform::ChannelRequest>{
                                       {ChannelRequestKind::MoreGames, ""},
                                       {ChannelRequestKind::PrivacyPolicy, ""},
                                       {ChannelRequestKind::UserAgreement, ""},
                                       {ChannelRequestKind::ActivityFunction, "screenDebugDialog"}}));
    EXPECT_TRUE(SdkController::adReady("dj_mfzs"));
    // Readiness is asked of the channel afresh: the same place turns from ready to not ready once
    // the mode changes.
    channel->SetAdMode(AdMode::None);
    EXPECT_FALSE(SdkController::adReady("dj_mfzs"));
}

TEST_F(SdkControllerTest, ResetRestoresAFreshRun) {
    // The parameter and isAd are moved off the values expected after Reset, so a Reset that
    // skipped them would fail below.
    SdkController::m_videoParm = "coin_mfzs";
    SdkController::isAd = false;
    SdkController::creatYsAD(true);
    SdkController::OpenYsAdWhenRead(true);
    SdkController::Reset();
    EXPECT_EQ(SdkController::VideoParm(), "dj_mfzs");
    EXPECT_TRUE(SdkController::isAd);
    EXPECT_FALSE(SdkController::isYsAdOpen);
    EXPECT_FALSE(SdkController::isOpenAdWhenRead);
}
