#pragma once

#include "platform/engine/Result.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Resources;

/// How the local channel decides an advert request.
enum class AdMode {
    Watch, ///< Shown for WatchSeconds, then reported watched to the end.
    Fail,  ///< Ready, but fails when opened.
    None   ///< Never ready.
};

/// "watch", "fail" or "none"; nothing for any other text.
[[nodiscard]] std::optional<AdMode> ParseAdMode(std::string_view text);
[[nodiscard]] std::string_view AdModeName(AdMode mode);

/// Levels at which a place's advert opens: From, From + Every, From + 2 Every, ...
struct AdLevelRule {
    int From = 1;  ///< First level (1-based).
    int Every = 1; ///< Levels between two openings; at least 1.
    bool operator==(const AdLevelRule&) const = default;
};

/// What the local channel SDK is configured with ("config/ChannelSettings").
struct ChannelSettings {
    static constexpr const char* RESOURCE_NAME = "config/ChannelSettings";

    std::string ChannelName = "local";
    std::string ProjectId;
    AdMode Ads = AdMode::Watch;
    float WatchSeconds = 2.0f; ///< Real seconds a watched advert stays on screen.
    bool HasExitDialog = false;
    std::map<std::string, AdLevelRule> PlaceLevels; ///< Places missing here open at every level.

    /// Reads the settings object; missing members keep their defaults, a bad member fails naming it.
    static Result<ChannelSettings> FromJson(const nlohmann::json& json);
    /// Loads the named resource; a missing resource gives the defaults, a broken one fails.
    static Result<ChannelSettings> Load(Resources& resources, const std::string& name = RESOURCE_NAME);

    bool operator==(const ChannelSettings&) const = default;
};

} // namespace Platform
