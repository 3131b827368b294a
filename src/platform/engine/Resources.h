#pragma once

#include "platform/engine/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

/// Shipped data loaded by name from the data folder ("config/GameSettings", "scenes/index.json").
/// A name without an extension also finds "<name>.json" and "<name>.txt".
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    /// The engine's resources (the current engine's data folder).
    static Resources& Current();

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }
    /// The file a name refers to, if there is one. Names never leave the data folder.
    [[nodiscard]] std::optional<std::filesystem::path> Locate(const std::string& name) const;
    [[nodiscard]] bool Exists(const std::string& name) const { return Locate(name).has_value(); }
    /// The whole text of a resource.
    Result<std::string> LoadText(const std::string& name) const;
    /// A resource parsed as JSON (comments allowed); parsed files are cached, those of the shipped data
    /// folder once for the whole process.
    Result<std::shared_ptr<const nlohmann::json>> LoadJson(const std::string& name);
    /// Names (relative to the data folder, with extension) of the files in a folder, sorted.
    [[nodiscard]] std::vector<std::string> List(const std::string& folder) const;
    /// Forgets cached JSON (tests that rewrite data files).
    void ClearCache() { Documents().clear(); }

private:
    using DocumentCache = std::map<std::string, std::shared_ptr<const nlohmann::json>>;
    DocumentCache& Documents();

    std::filesystem::path _root;
    bool _shipped = false; ///< The root is the data folder the build ships.
    DocumentCache _documents;
};

} // namespace Platform
