/*
 * Decides which advert requests reach the channel SDK and remembers which of the two native
 * adverts have been requested. A request to open an advert passes the build check, then the SDK
 * lookup, and for ordinary adverts the SDK's level rule. The two open flags turn repeated native
 * requests into no-ops. Page and debug dialog requests skip the build check and need only an SDK.
 */
#include "integration/SdkController.h"

#include "frame/Debug.h"
#include "integration/EventContrl.h"
#include "integration/SDKUseUI.h"
#include "platform/sdk/channel/IChannelSdk.h"

#include <memory>

using Platform::AdResult;
using Platform::IChannelSdk;

namespace {

/// The installed channel SDK; logs why nothing happens when there is none.
IChannelSdk* Channel(std::string_view request, std::string_view place) {
    IChannelSdk* sdk = Platform::ChannelSdk::Current();
    if (sdk == nullptr) {
        Debug::LogWarning(fmt::format("Ads: no channel SDK, so no {0} for \"{1}\"", request, place));
    }
    return sdk;
}

} // namespace

void SdkController::creatAd(const std::string& place, int level) {
    if (!SDKUseUI::IsAdvertBuild()) {
        return;
    }
    IChannelSdk* sdk = Channel("advert", place);
    // The banner is exempt from the level rule; for other places the SDK decides whether the level
    // gets an advert.
    if (sdk != nullptr && (place == BANNER || sdk->ShouldOpenAdAtLevel(place, level))) {
        sdk->OpenAd(place);
    }
}

void SdkController::creatVideoAD(const std::string& place, std::function<void()> reward) {
    // With adverts off there is nothing to watch, so the reward is granted at once. This differs
    // from a missing SDK in an advert build, where the function returns below without a reward.
    if (!isAd || !SDKUseUI::IsAdvertBuild()) {
        if (reward) {
            reward();
        }
        return;
    }
    IChannelSdk* sdk = Channel("rewarded video", place);
    if (sdk == nullptr) {
        return;
    }
    // Sent before the advert opens, so it is recorded whatever the result turns out to be.
    EventContrl::Event("ad_video_ready", {{"ad_pos", place}});
    // One advert, one reward, however often an SDK reports the end.
    auto granted = std::make_shared<bool>(false);
    // std::function may copy the lambda, and the shared flag makes the copies count as one. It is
    // set before reward runs, so a second Success, even one reported from inside reward, grants
    // nothing.
    sdk->OpenAd(place, [reward = std::move(reward), granted](AdResult result) {
        if (result == AdResult::Success && !*granted && reward) {
            *granted = true;
            reward();
        }
    });
}

void SdkController::creatYsAD(bool isOpen) {
    if (!SDKUseUI::IsAdvertBuild() || isYsAdOpen == isOpen) {
        return;
    }
    if (!isOpen) {
        // Cleared even when no SDK is left to close the advert, so a later open request is not
        // ignored.
        isYsAdOpen = false;
        closeAd(LOAD_MSG);
        return;
    }
    if (IChannelSdk* sdk = Channel("native advert", LOAD_MSG)) {
        // Set only once an SDK is found, so a request made without one can be repeated later.
        isYsAdOpen = true;
        sdk->OpenNativeAd(LOAD_MSG, SDKUseUI::LoadMsgRect());
    }
}

void SdkController::OpenYsAdWhenRead(bool isVis) {
    // The flag starts as false, so a close request before any open one, such as MiniAdObj's in the
    // first level, ends here.
    if (isOpenAdWhenRead == isVis || !SDKUseUI::IsAdvertBuild()) {
        return;
    }
    if (!isVis) {
        isOpenAdWhenRead = false;
        closeAd(MINI_VIDEO);
        return;
    }
    if (IChannelSdk* sdk = Channel("native advert", MINI_VIDEO)) {
        isOpenAdWhenRead = true;
        sdk->OpenNativeAdWhenReady(MINI_VIDEO, SDKUseUI::MiniVideoRect());
    }
}

// Does not touch the two open flags. The tracked native adverts are therefore closed through
// creatYsAD(false) and OpenYsAdWhenRead(false), which keep flag and advert in step.
void SdkController::closeAd(const std::string& adPositioname) {
    if (IChannelSdk* sdk = Platform::ChannelSdk::Current()) {
        sdk->CloseAd(adPositioname);
    }
}

bool SdkController::adReady(const std::string& parm) {
    const IChannelSdk* sdk = Platform::ChannelSdk::Current();
    return sdk != nullptr && sdk->IsAdReady(parm);
}

void SdkController::openMoreGame() {
    if (IChannelSdk* sdk = Channel("page", "more games")) {
        sdk->OpenMoreGames();
    }
}

void SdkController::PrivacyPolicy() {
    if (IChannelSdk* sdk = Channel("page", "privacy policy")) {
        sdk->OpenPrivacyPolicy();
    }
}

void SdkController::UserAgreementBy() {
    if (IChannelSdk* sdk = Channel("page", "user agreement")) {
        sdk->OpenUserAgreement();
    }
}

void SdkController::OnClickOpenDaemonScreenDebugDialog() {
    if (IChannelSdk* sdk = Channel("activity function", "screenDebugDialog")) {
        sdk->CallActivityFunction("screenDebugDialog");
    }
}

// Restores the starting values only; it closes no advert, so one that is still open is no longer
// tracked afterwards.
void SdkController::Reset() {
    m_videoParm = "dj_mfzs";
    isAd = true;
    isShowInad = false;
    isYsAdOpen = false;
    isOpenAdWhenRead = false;
}
