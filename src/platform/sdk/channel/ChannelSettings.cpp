/*
 * Turns a JSON settings object into ChannelSettings, giving back either a complete value or an
 * error, never a half-filled one. Load treats an absent resource as ordinary and returns the
 * defaults; otherwise it passes the parsed JSON to FromJson and puts the resource name in front of
 * any error from there. FromJson starts from a default-constructed object and lets small readers
 * overwrite it, so the default values are kept only in the struct. Members it does not know are
 * ignored.
 */
#include "platform/sdk/channel/ChannelSettings.h"

#include "platform/engine/Resources.h"

#include <fmt/format.h>

namespace Platform {

std::optional<AdMode> ParseAdMode(std::string_view text) {
    if (text == "watch") {
        return AdMode::Watch;
    }
    if (text == "fail") {
        return AdMode::Fail;
    }
    if (text == "none") {
        return AdMode::None;
    }
    return std::nullopt;
}

std::string_view AdModeName(AdMode mode) {
    switch (mode) {
    case AdMode::Watch:
        return "watch";
    case AdMode::Fail:
        return "fail";
    case AdMode::None:
        return "none";
    }
    // Reached only by a value outside the three enumerators, since the switch returns for each of
    // them.
    return "none";
}

namespace {

// An absent member succeeds and leaves out as it was, which is how defaults survive. A member that
// is present but null is not a string, so it fails.
Status ReadString(const nlohmann::json& json, const char* member, std::string& out) {
    if (!json.contains(member)) {
        return {};
    }
    if (!json[member].is_string()) {
        return Status::Fail(fmt::format("{0}: expected a text", member));
    }
    out = json[member].get<std::string>();
    return {};
}

Status ReadBool(const nlohmann::json& json, const char* member, bool& out) {
    if (!json.contains(member)) {
        return {};
    }
    if (!json[member].is_boolean()) {
        return Status::Fail(fmt::format("{0}: expected true or false", member));
    }
    out = json[member].get<bool>();
    return {};
}

Status ReadPlaceLevels(const nlohmann::json& json, std::map<std::string, AdLevelRule>& out) {
    if (!json.contains("PlaceLevels")) {
        return {};
    }
    const nlohmann::json& places = json["PlaceLevels"];
    if (!places.is_object()) {
        return Status::Fail("PlaceLevels: expected an object of places");
    }
    for (const auto& [place, rule] : places.items()) {
        AdLevelRule parsed;
        // contains answers false for anything but an object, so a rule such as 5 passes these two
        // checks without an index into it and is refused by is_object below.
        const bool fromOk = !rule.contains("From") || rule["From"].is_number_integer();
        const bool everyOk = !rule.contains("Every") || rule["Every"].is_number_integer();
        if (!rule.is_object() || !fromOk || !everyOk) {
            return Status::Fail(
                fmt::format("PlaceLevels.{0}: expected {{\"From\": int, \"Every\": int}}", place));
        }
        parsed.From = rule.value("From", parsed.From);
        parsed.Every = rule.value("Every", parsed.Every);
        // LocalChannelSdk::ShouldOpenAdAtLevel takes a remainder by Every, so zero must not get
        // through. From has no range check.
        if (parsed.Every < 1) {
            return Status::Fail(fmt::format("PlaceLevels.{0}.Every: must be at least 1", place));
        }
        out[place] = parsed;
    }
    return {};
}

} // namespace

Result<ChannelSettings> ChannelSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return Result<ChannelSettings>::Fail("expected an object");
    }
    ChannelSettings settings;
    // Seeded with the name of the default mode, so an absent "Ads" goes through ParseAdMode below
    // like a written one and comes back unchanged.
    std::string ads(AdModeName(settings.Ads));
    // The braced list is built in full before the loop starts, so all five readers run, in this
    // order. With several bad members the error names the first in the list.
    for (Status status : {ReadString(json, "ChannelName", settings.ChannelName),
                          ReadString(json, "ProjectId", settings.ProjectId), ReadString(json, "Ads", ads),
                          ReadBool(json, "HasExitDialog", settings.HasExitDialog),
                          ReadPlaceLevels(json, settings.PlaceLevels)}) {
        if (!status) {
            return Result<ChannelSettings>::Fail(status.Error());
        }
    }
    const std::optional<AdMode> mode = ParseAdMode(ads);
    if (!mode) {
        return Result<ChannelSettings>::Fail(fmt::format("Ads: \"{0}\" is not watch, fail or none", ads));
    }
    settings.Ads = *mode;
    if (json.contains("WatchSeconds")) {
        const nlohmann::json& seconds = json["WatchSeconds"];
        // The type test must come first, because get<double> throws on a text. Zero is accepted.
        if (!seconds.is_number() || seconds.get<double>() < 0.0) {
            return Result<ChannelSettings>::Fail("WatchSeconds: expected a number of seconds, not negative");
        }
        settings.WatchSeconds = seconds.get<float>();
    }
    return settings;
}

Result<ChannelSettings> ChannelSettings::Load(Resources& resources, const std::string& name) {
    if (!resources.Exists(name)) {
        return ChannelSettings{};
    }
    auto json = resources.LoadJson(name);
    if (!json) {
        return Result<ChannelSettings>::Fail(json.Error());
    }
    Result<ChannelSettings> settings = FromJson(*json.Value());
    if (!settings) {
        return Result<ChannelSettings>::Fail(fmt::format("{0}: {1}", name, settings.Error()));
    }
    return settings;
}

} // namespace Platform
