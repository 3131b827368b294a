#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Testing {

/// A JSON file the game ships, by its path under data/.
inline nlohmann::json ShippedFile(const std::string& name) {
    std::ifstream file(std::filesystem::path(SKEWER_DATA_DIR) / name);
    return nlohmann::json::parse(file);
}

/// The shipped identifier of the catalogue item of that name.
inline std::string ShippedId(const std::string& name) {
    const nlohmann::json catalogue = ShippedFile("ContentTypes/Content Data.json");
    for (const nlohmann::json& item : catalogue["Data"]) {
        if (item["Name"] == name) {
            return item["Id"];
        }
    }
    throw std::runtime_error("no shipped item " + name);
}

} // namespace Testing
