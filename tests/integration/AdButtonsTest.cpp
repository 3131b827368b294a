/*
 * Checks when advert buttons show themselves and when the mini advert opens and closes. A button
 * decides as it is activated: its component turns the button type into a place name, asks the
 * channel SDK about it and hides the object if the answer is no. The tests steer that answer
 * through the channel name and the advert mode. Constructing an SDK is enough to put it in use, so
 * the tests that need their own declare one as a local for each case.
 */
#include "IntegrationFixture.h"
#include "RecordingChannelSdk.h"
#include "integration/MiniAdObj.h"
#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"
#include "integration/adReadyvis.h"

using Platform::AdMode;
using Platform::GameObject;
using Testing::RecordingChannelSdk;

namespace {

class AdButtonsTest : public Testing::IntegrationTest {
protected:
    /// A button of that type, shown for the first time after its type was set (as a loaded screen is).
    GameObject& Button(btnType type) {
        // Being inactive holds back the component's first activation until btntype is set. On an
        // active object the check would run with the default type.
        GameObject* object = GameObject::Create("AdButton");
        object->SetActive(false);
        object->AddComponent<adReadyvis>()->btntype = type;
        object->SetActive(true);
        return *object;
    }
};

} // namespace

TEST_F(AdButtonsTest, AKeysButtonShowsOnlyWhenItsAdvertIsReadyOrNoAdvertIsNeeded) {
    struct Case {
        const char* channelName;
        AdMode mode;
        bool visible;
    };
    // On "local" the mode decides, so None hides the button. The other two channels show it even
    // though the mode is None.
    for (auto [channelName, mode, visible] : {Case{"local", AdMode::None, false},
                                              {"local", AdMode::Watch, true},
                                              {"common", AdMode::None, true},
                                              {"sucai", AdMode::None, true}}) {
        Platform::ChannelSettings settings;
        settings.ChannelName = channelName;
        settings.Ads = mode;
        Platform::LocalChannelSdk sdk(settings);
        EXPECT_EQ(Button(btnType::钥匙).ActiveSelf(), visible) << channelName << " " << AdModeName(mode);
    }
}

TEST_F(AdButtonsTest, EachButtonTypeAsksForItsOwnPlace) {
    struct Case {
        btnType type;
        const char* place;
    };
    // The value 9 is none of the types listed here and falls back to the same place as 钥匙, whereas
    // None gives an empty place.
    for (auto [type, place] : {Case{btnType::None, ""},
                               {btnType::转盘, "rotary_mfzs"},
                               {btnType::跳关, "pass_mfzs"},
                               {btnType::商店金币, "coin_mfzs"},
                               {btnType::商店道具, "skin_mfzs"},
                               {btnType::钥匙, "dj_mfzs"},
                               {static_cast<btnType>(9), "dj_mfzs"}}) {
        EXPECT_EQ(adReadyvis::PlaceOf(type), place) << static_cast<int>(type);
    }
}

TEST_F(AdButtonsTest, AButtonWithoutATypeKeepsItsVisibility) {
    channel->SetAdMode(AdMode::None);
    GameObject& button = Button(btnType::None);
    EXPECT_TRUE(button.ActiveSelf());

    auto* ready = button.GetComponent<adReadyvis>();
    // Changing the type checks the advert again at once, so the button hides itself here without
    // being reactivated.
    ready->changeBtnType(true);
    EXPECT_EQ(ready->btntype, btnType::商店道具);
    EXPECT_FALSE(button.ActiveSelf()) << "\"skin_mfzs\" is not ready";

    channel->SetAdMode(AdMode::Watch);
    // A hidden button does not come back when the mode changes. It has to be activated again,
    // which repeats the check, now with an advert ready.
    button.SetActive(true);
    EXPECT_TRUE(button.ActiveSelf());
    ready->changeBtnType(false);
    EXPECT_EQ(ready->btntype, btnType::None);
    EXPECT_TRUE(button.ActiveSelf());
}

TEST_F(AdButtonsTest, TheMiniAdvertIsOpenWhileItsHolderIsShownExceptInTheFirstLevel) {
    struct Case {
        int level;
        std::vector<std::string> calls;
    };
    // The rectangle is taken from SDKUseUI, so the test fixes which one is sent and not its
    // numbers.
    const std::string open =
        "OpenNativeAdWhenReady mini_video " + RecordingChannelSdk::Text(SDKUseUI::MiniVideoRect());
    // Level 1 expects no calls at all, not even a close. In level 2 adding the component to the
    // active holder opens the advert, and hiding the holder closes it.
    for (const auto& [level, calls] : {Case{1, {}}, {2, {open, "CloseAd mini_video"}}}) {
        RecordingChannelSdk sdk;
        game.CurrentLevel = level;
        GameObject* holder = GameObject::Create("MiniAd");
        holder->AddComponent<MiniAdObj>();
        holder->SetActive(false);
        EXPECT_EQ(sdk.Calls, calls) << level;
        // Destroyed after the comparison and while this round's SDK still exists.
        Platform::DestroyImmediate(holder);
    }
}
