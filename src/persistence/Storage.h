#pragma once

#include "persistence/StorageData.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Result.h"
#include "platform/sdk/RepeatedFailure.h"

#include <optional>
#include <string>
#include <vector>

/// The folder saves go to: the one a test or tool chose, else the engine's, else the per-user default.
Platform::PersistentData& SaveFolder(Platform::PersistentData* chosen);

namespace Norvo::Storage {

/// The player's record: loaded on first use, changed in place by the game, written whole by Save().
class Storage {
public:
    static constexpr const char* DEFAULT_STORAGE_NAME = "storage.json";

    /// The record in memory; the first call loads it (or makes a new one, migrating a legacy save).
    static StorageData& Data();
    /// Writes the whole record to "storage.json". A failure is logged and the previous file stays as it was.
    static void Save();

    /// Reads the named file into a record; see the load rules in docs/formats.md.
    static StorageData InternalLoad(const std::string& name);
    /// Writes the record to the named file through a temporary file and a rename. The caller may ignore
    /// the status: a failure has been logged and the previous file is whole.
    static Platform::Status InternalSave(const std::string& name, const StorageData& data);
    /// Deletes the named save file if there is one; the record in memory stays.
    static void RemoveSaves(const std::string& name);

    /// Points storage (and the legacy reader) at a folder; null goes back to the engine's folder.
    static void UsePersistentData(Platform::PersistentData* folder);
    /// Drops the record in memory so the next Data() loads again.
    static void Forget() { _data.reset(); }

private:
    static Platform::PersistentData& Folder();
    static std::string FullPath(const std::string& name);
    static StorageData LoadWithoutFile(const std::string& name);
    /// Renames the file out of the way; the new name, or why it could not be done.
    static Platform::Result<std::string> KeepAside(const std::string& name);
    static void StartAgain(const std::string& name, const std::string& reason);
    static void Repair(const std::string& name, const StorageData& data,
                       const std::vector<std::string>& repairs);
    static void ReportSave(const Platform::Status& written);

    static inline std::optional<StorageData> _data;
    static inline Platform::PersistentData* _folder = nullptr;
    static inline std::string _text; ///< Reused by every save.
    static inline Platform::RepeatedFailure _saveFailure;
};

} // namespace Norvo::Storage
