#include "persistence/Storage.h"

#include "frame/Debug.h"
#include "persistence/SaveManager.h"
#include "persistence/StorageWriter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <chrono>
#include <fmt/chrono.h>

Platform::PersistentData& SaveFolder(Platform::PersistentData* chosen) {
    if (chosen != nullptr) {
        return *chosen;
    }
    if (Platform::Engine::Current() != nullptr) {
        return Platform::PersistentData::Current();
    }
    // Tools that run without an engine still get the per-user folder.
    static Platform::PersistentData fallback;
    return fallback;
}

namespace Norvo::Storage {

StorageData& Storage::Data() {
    if (!_data) {
        _data = InternalLoad(DEFAULT_STORAGE_NAME);
    }
    return *_data;
}

void Storage::Save() {
    (void)InternalSave(DEFAULT_STORAGE_NAME, Data());
}

void Storage::UsePersistentData(Platform::PersistentData* folder) {
    _folder = folder;
    _saveFailure = {};
    OldSavesMigrate::SaveManager::UsePersistentData(folder);
}

Platform::PersistentData& Storage::Folder() {
    return SaveFolder(_folder);
}

std::string Storage::FullPath(const std::string& name) {
    return Folder().PathOf(name).string();
}

StorageData Storage::InternalLoad(const std::string& name) {
    Debug::Log(FullPath(name));
    if (!Folder().Exists(name)) {
        Debug::Log("Save file was not found!");
        return LoadWithoutFile(name);
    }
    Debug::Log("Save file detected! ");
    auto text = Folder().ReadAllText(name);
    if (!text) {
        StartAgain(name, text.Error());
        return {};
    }
    std::vector<std::string> repairs;
    auto data = StorageData::Parse(text.Value(), repairs);
    if (!data) {
        StartAgain(name, data.Error());
        return {};
    }
    if (!repairs.empty()) {
        Repair(name, data.Value(), repairs);
    }
    return std::move(data).Value();
}

// No save yet: carry over a legacy save if there is one. The legacy reader only runs here, so a
// player who already has "storage.json" never has the old file read again.
StorageData Storage::LoadWithoutFile(const std::string& name) {
    const std::optional<SaveContainer> legacy = OldSavesMigrate::SaveManager::Load();
    if (!legacy) {
        Debug::Log("Old save file was not found!");
        return {};
    }
    Debug::Log("Old saves file was found!");
    Debug::Log("Old saves unpacked!");
    StorageData data;
    data.LevelCompletes = legacy->LevelCompletes;
    for (const bool completed : data.LevelCompletes) {
        if (completed) {
            ++data.Level;
        }
    }
    std::string text;
    if (StorageWriter::Write(data, text)) {
        Debug::Log("New Data:" + text);
    }
    if (const Platform::Status saved = InternalSave(name, data); !saved) {
        // The old file is the only copy of the progress until the new one is on disk.
        Debug::LogWarning("Old save file kept: the migrated record could not be written");
        return data;
    }
    OldSavesMigrate::SaveManager::RemoveFile();
    Debug::Log("New saves saved!");
    return data;
}

// A save that cannot be read is renamed, not overwritten, so nothing of it is lost.
Platform::Result<std::string> Storage::KeepAside(const std::string& name) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", now);
    std::string aside = name + ".broken-" + stamp;
    for (int n = 1; Folder().Exists(aside); ++n) {
        aside = fmt::format("{0}.broken-{1}-{2}", name, stamp, n);
    }
    if (const Platform::Status renamed = Folder().Rename(name, aside); !renamed) {
        return Platform::Result<std::string>::Fail(renamed.Error());
    }
    return aside;
}

void Storage::StartAgain(const std::string& name, const std::string& reason) {
    const auto aside = KeepAside(name);
    if (!aside) {
        Debug::LogError(fmt::format("Save file {0} is unreadable ({1}) and could not be kept aside: {2}",
                                    name, reason, aside.Error()));
        return;
    }
    Debug::LogError(fmt::format("Save file {0} is unreadable ({1}); kept as {2}, starting a new record", name,
                                reason, aside.Value()));
}

// The repaired record replaces the file so the next launch reads it cleanly; the original stays
// aside for whatever could not be read.
void Storage::Repair(const std::string& name, const StorageData& data,
                     const std::vector<std::string>& repairs) {
    for (const std::string& repair : repairs) {
        Debug::LogWarning(fmt::format("Save file {0}: {1}", name, repair));
    }
    const auto aside = KeepAside(name);
    if (!aside) {
        Debug::LogError(fmt::format("Save file {0} could not be kept aside ({1}); it is left as it is", name,
                                    aside.Error()));
        return;
    }
    if (!InternalSave(name, data)) {
        // Without the repaired file the original is the only copy: put it back.
        (void)Folder().Rename(aside.Value(), name);
        return;
    }
    Debug::Log(fmt::format("Save file {0} repaired; the original is kept as {1}", name, aside.Value()));
}

Platform::Status Storage::InternalSave(const std::string& name, const StorageData& data) {
    Platform::Status written = StorageWriter::Write(data, _text);
    if (written) {
        written = Folder().WriteAllText(name, _text);
    }
    ReportSave(written);
    return written;
}

// A folder that stays unwritable fails every save: say so when a failure starts or changes, and
// once more when saving works again.
void Storage::ReportSave(const Platform::Status& written) {
    switch (_saveFailure.Note(written)) {
    case Platform::RepeatedFailure::Change::Failing:
        Debug::LogException(written.Error());
        break;
    case Platform::RepeatedFailure::Change::Recovered:
        Debug::LogWarning("Save file written again");
        break;
    case Platform::RepeatedFailure::Change::None:
        break;
    }
}

void Storage::RemoveSaves(const std::string& name) {
    if (!Folder().Exists(name)) {
        return;
    }
    if (const Platform::Status deleted = Folder().Delete(name); !deleted) {
        Debug::LogError(fmt::format("Save file {0} could not be deleted: {1}", name, deleted.Error()));
        return;
    }
    Debug::Log("Save file deleted!");
}

} // namespace Norvo::Storage
