#pragma once

#include "persistence/PublisherGameConfig.h"
#include "persistence/RemoteConfig.h"
#include "play/LevelsData.h"

#include <memory>

namespace Norvo::Remote {

/// What the installer checks fetched values against.
struct RemoteInstallRules {
    int LevelSceneCount = 0; ///< Level scenes in the build; the default order uses them all.
};

/// Turns the four remote texts into the values in use: each text read on its own, an empty or
/// unreadable text replaced by the shipped value, and values that later code cannot work with
/// replaced (with a log line) by the shipped ones.
class RemoteInstaller {
public:
    /// Installs the remote values into the asset and returns the level order in use.
    static std::shared_ptr<LevelsData> Install(const PublisherGameConfig& config, RemoteConfig& asset,
                                               const RemoteInstallRules& rules);

    /// The fetched order and events without the scene numbers the build lacks; the default order
    /// when the text is empty or unreadable or no level is left.
    static LevelsData LevelsOrFallback(const std::string& text, const RemoteInstallRules& rules);
    /// The fetched values with every unusable one replaced by the shipped one.
    static RemoteConfigData ConfigOrFallback(const std::string& text, const RemoteConfigData& shipped);
};

} // namespace Norvo::Remote
