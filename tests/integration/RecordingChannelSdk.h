/*
 * Gives tests a channel whose traffic they can compare as text: advert calls and events are
 * appended to Calls in the order made, and the readiness and level queries answer from public
 * fields the test sets. It becomes the current channel when constructed and is released when
 * destroyed, so its scope decides how long the game code talks to it. The level, page, dialog and
 * quit calls do nothing and leave no trace.
 */
#pragma once

#include "platform/sdk/channel/IChannelSdk.h"

#include <fmt/format.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

/// A channel SDK that writes down every advert call ("OpenAd level_win", "OpenNativeAd load_msg
/// 10,20,300,200", ...) and installs itself while it lives.
class RecordingChannelSdk final : public Platform::IChannelSdk {
public:
    explicit RecordingChannelSdk(std::string channelName = "local") : Name(std::move(channelName)) {
        Platform::ChannelSdk::Use(this);
    }
    ~RecordingChannelSdk() override { Platform::ChannelSdk::Release(this); }
    // The registration holds this object's address. A copy would not be registered itself, yet its
    // destructor would call Release.
    RecordingChannelSdk(const RecordingChannelSdk&) = delete;
    RecordingChannelSdk& operator=(const RecordingChannelSdk&) = delete;

    std::string Name;
    // One answer for all places; the place asked about is ignored.
    bool Ready = true;
    std::set<std::pair<std::string, int>> EnabledAtLevel; ///< Places the back end wants at a level.
    std::vector<std::string> Calls;

    [[nodiscard]] std::string ChannelName() const override { return Name; }
    [[nodiscard]] std::string ProjectId() const override { return "000000"; }
    void OpenAd(const std::string& place) override { Calls.push_back("OpenAd " + place); }
    // The callback is dropped without being called, so nothing that waits for it will happen. The
    // different prefix lets a test tell which overload was used.
    void OpenAd(const std::string& place, AdCallback) override {
        Calls.push_back("OpenAd+callback " + place);
    }
    void CloseAd(const std::string& place) override { Calls.push_back("CloseAd " + place); }
    [[nodiscard]] bool IsAdReady(const std::string&) const override { return Ready; }
    // Place and level must both match: an entry {"level_win", 7} says nothing about level 8.
    [[nodiscard]] bool ShouldOpenAdAtLevel(const std::string& place, int level) const override {
        return EnabledAtLevel.contains({place, level});
    }
    void OpenNativeAd(const std::string& place, Platform::ScreenRect rect) override {
        Calls.push_back(fmt::format("OpenNativeAd {0} {1}", place, Text(rect)));
    }
    void OpenNativeAdWhenReady(const std::string& place, Platform::ScreenRect rect) override {
        Calls.push_back(fmt::format("OpenNativeAdWhenReady {0} {1}", place, Text(rect)));
    }
    // The parameters are not kept, so tests can check only an event's name.
    void Event(const std::string& name, const Parameters&) override { Calls.push_back("Event " + name); }
    void LevelStart(const std::string&) override {}
    void LevelFail(const std::string&, const std::string&) override {}
    void LevelFinish(const std::string&, const std::string&) override {}
    [[nodiscard]] bool HasExitDialog() const override { return false; }
    void OpenExitDialog() override {}
    void OpenMoreGames() override {}
    void OpenPrivacyPolicy() override {}
    void OpenUserAgreement() override {}
    void CallActivityFunction(const std::string&) override {}
    void QuitApplication() override {}

    // Static and public so that tests can build their expected strings with the same number
    // format.
    static std::string Text(Platform::ScreenRect rect) {
        return fmt::format("{0},{1},{2},{3}", rect.X, rect.Y, rect.Width, rect.Height);
    }
};

} // namespace Testing
