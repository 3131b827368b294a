#pragma once

#include "platform/engine/Result.h"

#include <filesystem>
#include <map>
#include <string>

namespace Platform {

/// The player's own files: a per-user folder with whole-file text operations.
/// File names are plain names inside the folder; anything that would leave it is refused.
class PersistentData {
public:
    /// Uses the folder; empty: SKEWER_DATA_DIR, else $XDG_DATA_HOME/skewer, else ~/.local/share/skewer.
    explicit PersistentData(std::filesystem::path folder = {});
    ~PersistentData();
    PersistentData(const PersistentData&) = delete;
    PersistentData& operator=(const PersistentData&) = delete;

    static PersistentData& Current();
    /// The folder the default rule picks.
    static std::filesystem::path DefaultFolder();

    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }
    [[nodiscard]] std::filesystem::path PathOf(const std::string& name) const;
    [[nodiscard]] bool Exists(const std::string& name) const;
    Result<std::string> ReadAllText(const std::string& name) const;
    /// Writes through a temporary file in the same folder, flushed and renamed over the old file,
    /// so a failure or crash leaves the previous content whole.
    Status WriteAllText(const std::string& name, const std::string& text) const;
    /// Whether a write waits for the disk before its rename. Only a tool run on a throw-away folder
    /// turns it off; a player's save keeps it.
    void SetFlushWrites(bool flush) { _flushWrites = flush; }
    [[nodiscard]] bool FlushWrites() const { return _flushWrites; }
    /// True for a folder inside the system's temporary folder ($TMPDIR or /tmp).
    [[nodiscard]] static bool IsTemporary(const std::filesystem::path& folder);
    /// Appends a line (logs such as analytics); the file stays open for the next line, and each line
    /// reaches the file at once.
    Status AppendLine(const std::string& name, const std::string& line) const;
    Status Delete(const std::string& name) const;
    Status Rename(const std::string& from, const std::string& to) const;

private:
    Status EnsureFolder() const;
    /// Closes the kept append handle of a file that is about to be replaced, moved or deleted.
    void CloseAppend(const std::string& name) const;
    std::filesystem::path _folder;
    mutable std::map<std::string, int> _appendFiles; ///< Open descriptors of the files lines go to.
    bool _flushWrites = true;
};

} // namespace Platform
