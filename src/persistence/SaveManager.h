#pragma once

#include "persistence/SaveContainer.h"
#include "platform/engine/PersistentData.h"

#include <optional>

namespace OldSavesMigrate {

/// The earlier version's save file, read once for migration and then deleted.
class SaveManager {
public:
    static constexpr const char* SavePath = "PlayerData_V3.dat";

    /// The legacy record, or nothing when there is no file or it cannot be read or decoded (logged).
    static std::optional<SaveContainer> Load();
    /// Whether the legacy file exists.
    static bool HasSaveFile();
    /// Deletes the legacy file if it exists.
    static void RemoveFile();

    /// Points the reader at a folder; null goes back to the engine's folder.
    static void UsePersistentData(Platform::PersistentData* folder) { _folder = folder; }

private:
    static Platform::PersistentData& Folder();
    static inline Platform::PersistentData* _folder = nullptr;
};

} // namespace OldSavesMigrate
