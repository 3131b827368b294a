/*
 * Plays the part of a store channel by turning each advert request into a result that is delivered
 * on a later frame. OpenAd either queues a result at once or, for a full-screen advert, holds it
 * in _showing behind the panel until its time is up; OnBeginFrame moves finished adverts into
 * _pending and runs the callbacks that are due. It must therefore be called each frame, or no
 * advert ends and no callback runs. Statistics take a separate path through Record, one JSON line
 * per event, while page and dialog requests pile up until TakeRequests empties them.
 */
#include "platform/sdk/channel/LocalChannelSdk.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/sdk/IPublisherSdk.h"

#include <algorithm>
#include <cassert>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utility>

namespace Platform {

LocalChannelSdk::LocalChannelSdk(ChannelSettings settings) : _settings(std::move(settings)) {
    // A later instance takes the place of an earlier one. Release in the destructor clears the
    // pointer only if it still names this object, so destroying the earlier one leaves the later
    // one installed.
    ChannelSdk::Use(this);
}

LocalChannelSdk::~LocalChannelSdk() {
    ChannelSdk::Release(this);
}

void LocalChannelSdk::OpenAd(const std::string& place) {
    // The empty callback marks the request as not rewarded: OnBeginFrame calls nothing for it, and
    // QueueUnavailable leaves the player untold.
    OpenAd(place, AdCallback{});
}

void LocalChannelSdk::OpenAd(const std::string& place, AdCallback callback) {
    const double now = Time::RealtimeSinceStartup();
    if (!IsAdReady(place)) {
        QueueUnavailable(place, std::move(callback), AdResult::NotReady, now);
        return;
    }
    if (_settings.Ads == AdMode::Fail) {
        QueueUnavailable(place, std::move(callback), AdResult::Failed, now);
        return;
    }
    // Handled before the _showing check, so a banner can open while a full-screen advert plays.
    // Its end time is now, so the result is due on the next frame.
    if (place == BANNER_PLACE) {
        _bannerShown = true;
        Queue(place, std::move(callback), AdResult::Success, now);
        return;
    }
    if (_showing) {
        // One full-screen advert at a time.
        QueueUnavailable(place, std::move(callback), AdResult::NotReady, now);
        return;
    }
    // RequestFrame and EndsAt must both be passed before the advert ends. Opened at 10.0 with
    // WatchSeconds 2.0 it ends at 12.0; with WatchSeconds 0 it still waits for the next frame.
    _showing = PendingAd{place, std::move(callback), AdResult::Success, Time::FrameCount(),
                         now + _settings.WatchSeconds};
    _panel.Show(place, _settings.WatchSeconds);
}

void LocalChannelSdk::CloseAd(const std::string& place) {
    if (place == BANNER_PLACE) {
        _bannerShown = false;
    }
    _nativeAds.erase(place);
    _nativeWhenReady.erase(place);
    if (_showing && _showing->Place == place) {
        // Closed before the end: not watched, so no reward.
        PendingAd closed = std::move(*_showing);
        // Cleared before the result is queued, so a new full-screen advert can open straight away.
        // The callback gets Failed on a later frame, not inside CloseAd, and through plain Queue,
        // so no message appears.
        _showing.reset();
        _panel.Hide();
        Queue(closed.Place, std::move(closed.Callback), AdResult::Failed, Time::RealtimeSinceStartup());
    }
}

bool LocalChannelSdk::IsAdReady(const std::string& /*place*/) const {
    return _settings.Ads != AdMode::None;
}

bool LocalChannelSdk::ShouldOpenAdAtLevel(const std::string& place, int level) const {
    const auto rule = _settings.PlaceLevels.find(place);
    if (rule == _settings.PlaceLevels.end()) {
        return true;
    }
    const auto [from, every] = rule->second;
    // With From 3 and Every 5 the advert opens at 3, 8 and 13; level 4 leaves remainder 1 and is
    // refused. The first test is needed because level -2 would also leave remainder 0. Every must
    // not be zero, which ChannelSettings::FromJson ensures for settings it reads.
    return level >= from && (level - from) % every == 0;
}

void LocalChannelSdk::OpenNativeAd(const std::string& place, ScreenRect rect) {
    if (IsAdReady(place)) {
        _nativeAds[place] = rect;
    }
}

void LocalChannelSdk::OpenNativeAdWhenReady(const std::string& place, ScreenRect rect) {
    if (IsAdReady(place)) {
        _nativeAds[place] = rect;
    } else {
        // Keeps one rectangle per place, so a repeated request replaces the earlier one.
        // OnBeginFrame moves it to _nativeAds once the place is ready, and CloseAd cancels the
        // wait.
        _nativeWhenReady[place] = rect;
    }
}

void LocalChannelSdk::Event(const std::string& name, const Parameters& parameters) {
    Record(name, parameters);
}

void LocalChannelSdk::LevelStart(const std::string& level) {
    Record("level_start", {{"level", level}});
}

void LocalChannelSdk::LevelFail(const std::string& level, const std::string& value) {
    Record("level_fail", {{"level", level}, {"value", value}});
}

void LocalChannelSdk::LevelFinish(const std::string& level, const std::string& value) {
    Record("level_finish", {{"level", level}, {"value", value}});
}

void LocalChannelSdk::OpenPrivacyPolicy() {
    _requests.push_back({ChannelRequestKind::PrivacyPolicy, {}});
    ShowPage(PRIVACY_POLICY_PAGE);
}

void LocalChannelSdk::OpenUserAgreement() {
    _requests.push_back({ChannelRequestKind::UserAgreement, {}});
    ShowPage(USER_AGREEMENT_PAGE);
}

void LocalChannelSdk::ShowPage(const char* resource) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    auto text = engine->Assets().LoadText(resource);
    if (!text) {
        // Still a page with a way out, never a button that does nothing.
        Log::Warning(fmt::format("channel pages: {0}", text.Error()));
        _page.Show(resource, "This page could not be read.");
        return;
    }
    const std::string& whole = text.Value();
    // find gives npos when there is no line break, and min turns that into the text's length.
    // "Title\n\nBody" gives titleEnd 5 and bodyStart 7, skipping the blank line; "Title" alone
    // gives 5 for both, and substr at exactly the length is a valid empty body.
    const size_t titleEnd = std::min(whole.find('\n'), whole.size());
    const size_t bodyStart = std::min(whole.find_first_not_of('\n', titleEnd), whole.size());
    _page.Show(whole.substr(0, titleEnd), whole.substr(bodyStart));
}

void LocalChannelSdk::ShowNoAdvertMessage() {
    std::string text = NO_ADVERT_TEXT;
    if (IPublisherSdk* publisher = IPublisherSdk::Current()) {
        // The built-in text stays when no publisher is installed or the publisher has no text for
        // the id.
        text = publisher->GetLocalizedString(NO_ADVERT_TEXT_ID).value_or(text);
    }
    _message.Show(text, Time::RealtimeSinceStartup() + MESSAGE_SECONDS);
}

void LocalChannelSdk::QuitApplication() {
    // Recorded even when there is no engine to stop, so the request can still be seen in Requests.
    _requests.push_back({ChannelRequestKind::Quit, {}});
    if (Engine* engine = Engine::Current()) {
        engine->Quit();
    }
}

std::vector<ChannelRequest> LocalChannelSdk::TakeRequests() {
    return std::exchange(_requests, {});
}

void LocalChannelSdk::OnBeginFrame() {
    const std::int64_t frame = Time::FrameCount();
    const double now = Time::RealtimeSinceStartup();
    _message.Update(now);
    // The finished advert keeps its old RequestFrame and EndsAt, so it already counts as due in
    // the _pending pass below and its callback runs within this same call.
    if (_showing && now >= _showing->EndsAt && frame > _showing->RequestFrame) {
        _pending.push_back(std::move(*_showing));
        _showing.reset();
        _panel.Hide();
    } else if (_showing) {
        _panel.SetSecondsLeft(_showing->EndsAt - now);
    }
    for (auto it = _nativeWhenReady.begin(); it != _nativeWhenReady.end();) {
        // Readiness follows the advert mode, so waiting places are moved over on the first frame
        // after SetAdMode leaves None.
        if (IsAdReady(it->first)) {
            _nativeAds[it->first] = it->second;
            it = _nativeWhenReady.erase(it);
        } else {
            ++it;
        }
    }
    // Take the due results out first: a callback may well ask for the next advert.
    std::vector<PendingAd> due;
    std::erase_if(_pending, [&](PendingAd& ad) {
        // The frame test keeps a callback from running in the frame of its own request, even when
        // EndsAt was already reached as the result was queued.
        if (frame > ad.RequestFrame && now >= ad.EndsAt) {
            due.push_back(std::move(ad));
            return true;
        }
        return false;
    });
    // An advert requested by a callback lands in _pending or _showing with the current frame
    // number, so it cannot finish before the next frame.
    for (PendingAd& ad : due) {
        if (ad.TellPlayer) {
            ShowNoAdvertMessage();
        }
        if (ad.Callback) {
            ad.Callback(ad.Result);
        }
    }
}

void LocalChannelSdk::Queue(const std::string& place, AdCallback callback, AdResult result, double endsAt) {
    _pending.push_back({place, std::move(callback), result, Time::FrameCount(), endsAt});
}

void LocalChannelSdk::QueueUnavailable(const std::string& place, AdCallback callback, AdResult result,
                                       double now) {
    // Only a rewarded request has a player waiting on it; other adverts fail unseen.
    const bool rewarded = static_cast<bool>(callback);
    // The callback is moved away here, so whether there was one had to be noted beforehand. Queue
    // appends at the end, which makes back() the entry just added.
    Queue(place, std::move(callback), result, now);
    _pending.back().TellPlayer = rewarded;
}

void LocalChannelSdk::Record(const std::string& event, const Parameters& parameters) {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "the local channel SDK records into the engine's persistent-data folder");
    nlohmann::ordered_json line;
    // Marks the line as the channel's: LocalPublisherSdk logs to a file of the same name by
    // default. ordered_json writes the members in the order they are added here.
    line["sdk"] = "channel";
    line["event"] = event;
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        line["params"][key] = value;
    }
    line["time"] = Time::GameTime();
    // Texts come from game data; a broken byte must not cost the whole line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const Status written = engine->Persistent().AppendLine(ANALYTICS_FILE, text);
    // Statistics must never flood the log or stop the game.
    switch (_statisticsFailure.Note(written)) {
    case RepeatedFailure::Change::Failing:
        Log::Warning(
            fmt::format("channel statistics: cannot write {0}: {1}", ANALYTICS_FILE, written.Error()));
        break;
    case RepeatedFailure::Change::Recovered:
        Log::Warning(fmt::format("channel statistics: {0} written again", ANALYTICS_FILE));
        break;
    case RepeatedFailure::Change::None:
        break;
    }
}

} // namespace Platform
