/*
 * Gives each storage test its own temporary folder and log capture. Storage is static, so the
 * fixture connects it to the folder before a test and disconnects it afterwards, and its helpers
 * look at the disk directly, not through Storage.
 */
#pragma once

#include "LogCapture.h"
#include "persistence/Storage.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

/// Storage pointed at a fresh temporary folder, with the game log captured.
class StorageFixture : public ::testing::Test {
protected:
    StorageFixture() : _persistent(_folder.Path()) {
        Norvo::Storage::Storage::UsePersistentData(&_persistent);
        // Drops a record left by an earlier test, so the first Data() call loads from this folder.
        Norvo::Storage::Storage::Forget();
    }
    ~StorageFixture() override {
        Norvo::Storage::Storage::Forget();
        // The destructor body runs before the members are destroyed, so Storage lets go of
        // _persistent while it still exists.
        Norvo::Storage::Storage::UsePersistentData(nullptr);
    }

    [[nodiscard]] std::string Read(const std::string& name) const {
        // Binary mode keeps the bytes as written. A file that cannot be opened reads as empty
        // text.
        std::ifstream file(_folder.Path() / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    [[nodiscard]] bool Exists(const std::string& name) const {
        return std::filesystem::exists(_folder.Path() / name);
    }
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, and tests compare names by position.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must be declared before _persistent, which is constructed from its path.
    Testing::TempFolder _folder;
    Platform::PersistentData _persistent;
    LogCapture _log;
};
