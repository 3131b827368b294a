/*
 * Finds, decodes and deletes one legacy save; Storage calls Load when its own file is missing and
 * RemoveFile only once the migrated record is written, so a failure before that leaves the old
 * file in place.
 */
#include "persistence/SaveManager.h"

#include "frame/Debug.h"
#include "persistence/NrbfReader.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>

namespace OldSavesMigrate {

Platform::PersistentData& SaveManager::Folder() {
    return SaveFolder(_folder);
}

bool SaveManager::HasSaveFile() {
    return Folder().Exists(SavePath);
}

std::optional<SaveContainer> SaveManager::Load() {
    if (!HasSaveFile()) {
        return std::nullopt;
    }
    // A file that cannot be opened must not stop the game from starting: it is treated as no save.
    auto bytes = Folder().ReadAllText(SavePath);
    if (!bytes) {
        Debug::LogWarning(fmt::format("Old save file could not be opened: {0}", bytes.Error()));
        return std::nullopt;
    }
    const std::string& text = bytes.Value();
    // The span only borrows the buffer of text, so bytes has to stay alive through this call.
    auto container = NrbfReader::ReadSaveContainer(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!container) {
        Debug::LogWarning("Failed to deserialize data. Reason: " + container.Error());
        return std::nullopt;
    }
    return std::move(container).Value();
}

void SaveManager::RemoveFile() {
    if (!HasSaveFile()) {
        return;
    }
    // A failed delete is only logged: the new save already exists, and Storage looks for that one
    // first.
    if (const Platform::Status deleted = Folder().Delete(SavePath); !deleted) {
        Debug::LogWarning(fmt::format("Old save file could not be deleted: {0}", deleted.Error()));
    }
}

} // namespace OldSavesMigrate
