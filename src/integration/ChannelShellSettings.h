#pragma once

#include <string>
#include <vector>

/// What each channel build configures for its shell, beside the channel SDK's own settings in the
/// same resource: the test project ids and the two support-contact lines.
struct ChannelShellSettings {
    static constexpr const char* RESOURCE_NAME = "config/ChannelSettings";

    std::vector<std::string> TestProjectIds; ///< Project ids of test builds.
    std::string SupportEmail;                ///< Support line of vivo builds.
    std::string SupportChat;                 ///< Support line of oppo builds.

    /// The settings of the current data folder, read on first use; a broken entry is logged and left empty.
    static const ChannelShellSettings& Current();
    /// Forgets the loaded settings (tests, another data folder).
    static void Reset();
};
