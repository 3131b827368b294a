#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/sdk/RepeatedFailure.h"
#include "platform/sdk/channel/ChannelSettings.h"
#include "platform/sdk/channel/IChannelSdk.h"
#include "platform/sdk/channel/LocalAdvertPanel.h"
#include "platform/sdk/channel/LocalPagePanel.h"
#include "platform/sdk/channel/LocalToast.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// The channel SDK of desktop and headless builds. Adverts end as the settings say; a full-screen one
/// covers the screen with the advert panel while it plays, and a rewarded one that cannot be shown says
/// so in a short message. Statistics go to "analytics.jsonl" in the persistent-data folder. The privacy
/// policy and the user agreement open as text pages shipped in the data folder; every page and dialog
/// asked for is also kept as a request.
/// Added to the engine as a system, it installs itself as ChannelSdk::Current() while it lives.
class LocalChannelSdk final : public EngineSystem, public IChannelSdk {
public:
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";
    static constexpr const char* BANNER_PLACE = "banner";
    /// Shipped pages: the first line is the title, the rest the text.
    static constexpr const char* PRIVACY_POLICY_PAGE = "channel/PrivacyPolicy.txt";
    static constexpr const char* USER_AGREEMENT_PAGE = "channel/UserAgreement.txt";
    /// The publisher's text id of the no-advert message, and the text when it has none.
    static constexpr const char* NO_ADVERT_TEXT_ID = "ads_not_available";
    static constexpr const char* NO_ADVERT_TEXT = "No advert available, try later";
    static constexpr double MESSAGE_SECONDS = 2.5; ///< Real seconds a message stays up.

    explicit LocalChannelSdk(ChannelSettings settings = {});
    ~LocalChannelSdk() override;
    LocalChannelSdk(const LocalChannelSdk&) = delete;
    LocalChannelSdk& operator=(const LocalChannelSdk&) = delete;

    [[nodiscard]] const ChannelSettings& Settings() const { return _settings; }
    /// Changes how later advert requests end (the command line's --ads).
    void SetAdMode(AdMode mode) { _settings.Ads = mode; }

    [[nodiscard]] std::string ChannelName() const override { return _settings.ChannelName; }
    [[nodiscard]] std::string ProjectId() const override { return _settings.ProjectId; }

    void OpenAd(const std::string& place) override;
    void OpenAd(const std::string& place, AdCallback callback) override;
    void CloseAd(const std::string& place) override;
    [[nodiscard]] bool IsAdReady(const std::string& place) const override;
    [[nodiscard]] bool ShouldOpenAdAtLevel(const std::string& place, int level) const override;
    void OpenNativeAd(const std::string& place, ScreenRect rect) override;
    void OpenNativeAdWhenReady(const std::string& place, ScreenRect rect) override;

    void Event(const std::string& name, const Parameters& parameters) override;
    void LevelStart(const std::string& level) override;
    void LevelFail(const std::string& level, const std::string& value) override;
    void LevelFinish(const std::string& level, const std::string& value) override;

    [[nodiscard]] bool HasExitDialog() const override { return _settings.HasExitDialog; }
    void OpenExitDialog() override { _requests.push_back({ChannelRequestKind::ExitDialog, {}}); }
    void OpenMoreGames() override { _requests.push_back({ChannelRequestKind::MoreGames, {}}); }
    void OpenPrivacyPolicy() override;
    void OpenUserAgreement() override;
    void CallActivityFunction(const std::string& name) override {
        _requests.push_back({ChannelRequestKind::ActivityFunction, name});
    }
    /// Asks the current engine to stop after this frame.
    void QuitApplication() override;

    /// Whether a full-screen advert is on screen now (the advert panel shows it).
    [[nodiscard]] bool IsAdShowing() const { return _showing.has_value(); }
    /// The place of the advert on screen; empty when none is.
    [[nodiscard]] std::string ShowingPlace() const { return _showing ? _showing->Place : std::string(); }
    /// The panel that covers the screen while a full-screen advert plays.
    [[nodiscard]] const LocalAdvertPanel& AdvertPanel() const { return _panel; }
    /// The page panel of the privacy policy and the user agreement.
    [[nodiscard]] const LocalPagePanel& PagePanel() const { return _page; }
    /// The short message over the game.
    [[nodiscard]] const LocalToast& Message() const { return _message; }
    /// Whether the banner is up.
    [[nodiscard]] bool IsBannerShown() const { return _bannerShown; }
    /// Native adverts on screen, by place.
    [[nodiscard]] const std::map<std::string, ScreenRect>& NativeAds() const { return _nativeAds; }
    /// Pages and dialogs asked for and not yet taken by the UI, oldest first.
    [[nodiscard]] const std::vector<ChannelRequest>& Requests() const { return _requests; }
    /// Hands the requests to the UI and forgets them.
    std::vector<ChannelRequest> TakeRequests();

    /// Ends the advert on screen when its time is up and delivers the advert results that are due.
    void OnBeginFrame() override;

private:
    struct PendingAd {
        std::string Place;
        AdCallback Callback; ///< Empty for an advert opened without one.
        AdResult Result = AdResult::NotReady;
        std::int64_t RequestFrame = 0;
        double EndsAt = 0.0;     ///< Real seconds since start.
        bool TellPlayer = false; ///< A rewarded advert that could not be shown: say so when it ends.
    };

    void Queue(const std::string& place, AdCallback callback, AdResult result, double endsAt);
    /// Queues a result that says no advert could be shown; a rewarded request also tells the player.
    void QueueUnavailable(const std::string& place, AdCallback callback, AdResult result, double now);
    void ShowPage(const char* resource);
    void ShowNoAdvertMessage();
    void Record(const std::string& event, const Parameters& parameters);

    ChannelSettings _settings;
    std::optional<PendingAd> _showing;
    LocalAdvertPanel _panel;
    LocalPagePanel _page;
    LocalToast _message;
    std::vector<PendingAd> _pending; ///< Results waiting for a later frame.
    std::map<std::string, ScreenRect> _nativeAds;
    std::map<std::string, ScreenRect> _nativeWhenReady;
    std::vector<ChannelRequest> _requests;
    RepeatedFailure _statisticsFailure;
    bool _bannerShown = false;
};

} // namespace Platform
