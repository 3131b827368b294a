#pragma once

#include <functional>
#include <map>
#include <string>

namespace Platform {

/// How a requested advert ended.
enum class AdResult { NotReady = -1, Success = 0, Failed = 1 };

/// A screen rectangle in pixels, origin bottom left.
struct ScreenRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

/// The store pages and dialogs the channel opens on request.
enum class ChannelRequestKind { ExitDialog, MoreGames, PrivacyPolicy, UserAgreement, ActivityFunction, Quit };

/// One page or dialog the game asked the channel for.
struct ChannelRequest {
    ChannelRequestKind Kind = ChannelRequestKind::MoreGames;
    std::string Name; ///< The function name of an ActivityFunction request; empty otherwise.
    bool operator==(const ChannelRequest&) const = default;
};

/// The advert, statistics and store layer of the channel the game is published on.
/// Every call is made and every callback delivered on the main thread.
class IChannelSdk {
public:
    using AdCallback = std::function<void(AdResult)>;
    using Parameters = std::map<std::string, std::string>;

    virtual ~IChannelSdk() = default;

    /// The store channel this build is for ("vivo", "oppo", "common", ...).
    [[nodiscard]] virtual std::string ChannelName() const = 0;
    /// The project identifier the channel registered the game under.
    [[nodiscard]] virtual std::string ProjectId() const = 0;

    /// Opens the advert of a place, with no interest in how it ends.
    virtual void OpenAd(const std::string& place) = 0;
    /// Opens the advert of a place; the callback runs once, on a later frame, with the result.
    virtual void OpenAd(const std::string& place, AdCallback callback) = 0;
    /// Closes the advert (banner or native) of a place if it is open.
    virtual void CloseAd(const std::string& place) = 0;
    /// Whether the advert of a place could be shown now.
    [[nodiscard]] virtual bool IsAdReady(const std::string& place) const = 0;
    /// Whether the channel wants the advert of a place at this level (1-based).
    [[nodiscard]] virtual bool ShouldOpenAdAtLevel(const std::string& place, int level) const = 0;
    /// Opens a native advert inside a screen rectangle; nothing when it is not ready.
    virtual void OpenNativeAd(const std::string& place, ScreenRect rect) = 0;
    /// Opens a native advert inside a screen rectangle as soon as it is ready.
    virtual void OpenNativeAdWhenReady(const std::string& place, ScreenRect rect) = 0;

    /// A named statistics event with text parameters.
    virtual void Event(const std::string& name, const Parameters& parameters) = 0;
    virtual void LevelStart(const std::string& level) = 0;
    virtual void LevelFail(const std::string& level, const std::string& value) = 0;
    virtual void LevelFinish(const std::string& level, const std::string& value) = 0;

    /// Whether the store offers its own exit dialog.
    [[nodiscard]] virtual bool HasExitDialog() const = 0;
    virtual void OpenExitDialog() = 0;
    virtual void OpenMoreGames() = 0;
    virtual void OpenPrivacyPolicy() = 0;
    virtual void OpenUserAgreement() = 0;
    /// Asks the host activity to run one of its functions by name.
    virtual void CallActivityFunction(const std::string& name) = 0;
    /// Leaves the application.
    virtual void QuitApplication() = 0;
};

/// The channel SDK the game talks to; null until one is installed.
class ChannelSdk {
public:
    [[nodiscard]] static IChannelSdk* Current() { return _current; }
    /// Installs sdk (null removes it).
    static void Use(IChannelSdk* sdk) { _current = sdk; }
    /// Removes sdk if it is still the installed one.
    static void Release(const IChannelSdk* sdk) {
        if (_current == sdk) {
            _current = nullptr;
        }
    }

private:
    static inline IChannelSdk* _current = nullptr;
};

} // namespace Platform
