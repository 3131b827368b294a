/*
 * Loads the test project ids and support lines from a JSON resource and keeps them for later
 * calls. Current reads on the first call, and Reset empties the store so that the next Current
 * reads again. A missing resource gives empty settings without a log line, while a malformed one
 * is logged.
 */
#include "integration/ChannelShellSettings.h"

#include "frame/Debug.h"
#include "platform/engine/Resources.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace {

// A static inside a function is built on first use, so callers do not depend on the order in which
// globals are initialised.
std::optional<ChannelShellSettings>& Loaded() {
    static std::optional<ChannelShellSettings> settings;
    return settings;
}

void ReadString(const nlohmann::json& json, const char* name, std::string& out) {
    const auto found = json.find(name);
    if (found == json.end()) {
        return;
    }
    if (found->is_string()) {
        out = found->get<std::string>();
    } else {
        Debug::LogError(std::string("channel settings: \"") + name + "\" must be a text; left empty");
    }
}

ChannelShellSettings Read() {
    ChannelShellSettings settings;
    auto& resources = Platform::Resources::Current();
    if (!resources.Exists(ChannelShellSettings::RESOURCE_NAME)) {
        return settings;
    }
    auto json = resources.LoadJson(ChannelShellSettings::RESOURCE_NAME);
    if (!json || !json.Value()->is_object()) {
        Debug::LogError("channel settings: " + (json ? std::string("expected an object") : json.Error()) +
                        "; no test ids or support lines");
        return settings;
    }
    const nlohmann::json& root = *json.Value();
    if (const auto ids = root.find("TestProjectIds"); ids != root.end()) {
        // A single text in place of a list is walked as one element, so it counts as one id.
        for (const auto& id : *ids) {
            if (id.is_string()) {
                settings.TestProjectIds.push_back(id.get<std::string>());
            } else {
                Debug::LogError("channel settings: a test project id must be a text; skipped");
            }
        }
    }
    ReadString(root, "SupportEmail", settings.SupportEmail);
    ReadString(root, "SupportChat", settings.SupportChat);
    return settings;
}

} // namespace

// The reference points into the stored settings, so it must not be kept across a Reset.
const ChannelShellSettings& ChannelShellSettings::Current() {
    if (!Loaded()) {
        Loaded() = Read();
    }
    return *Loaded();
}

void ChannelShellSettings::Reset() {
    Loaded().reset();
}
