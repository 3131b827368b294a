/*
 * Turns resource names into files below a root folder and loads them as text or parsed JSON.
 * LoadJson looks in a cache first, then goes through LoadText and Locate, so both loaders accept
 * the same names. The cache is either the object's own or one shared by the process, chosen by
 * whether the root is the shipped data folder. Parsed documents are handed out as shared pointers
 * to const, since several callers may hold the same one.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform {
namespace fs = std::filesystem;
namespace {

// The shipped data does not change while the game runs, and tests and the solver start hundreds of
// engines on it: its documents are parsed once per process.
std::map<std::string, std::shared_ptr<const nlohmann::json>>& ShippedDocuments() {
    static std::map<std::string, std::shared_ptr<const nlohmann::json>> documents;
    return documents;
}

} // namespace

Resources::Resources(fs::path root) : _root(std::move(root)) {
    std::error_code error;
    // Compares the folders themselves, not their spelling. If the comparison fails, the result is
    // false and this object keeps a private cache.
    _shipped = fs::equivalent(_root, SKEWER_DATA_DIR, error);
}

// With the shipped root, ClearCache empties the map that other Resources objects on that root use
// too; documents already handed out stay alive through their shared pointers.
Resources::DocumentCache& Resources::Documents() {
    return _shipped ? ShippedDocuments() : _documents;
}

Resources& Resources::Current() {
    return Engine::Current()->Assets();
}

std::optional<fs::path> Resources::Locate(const std::string& name) const {
    // Normalizing first exposes hidden climbs: "a/../b" becomes "b" and is accepted, while
    // "a/../../b" becomes "../b" and is refused.
    const fs::path relative = fs::path(name).lexically_normal();
    // Names come from data files; keep them inside the data folder.
    if (name.empty() || relative.is_absolute() || (!relative.empty() && *relative.begin() == "..")) {
        return std::nullopt;
    }
    // The exact name wins over an added extension, and ".json" over ".txt". The extension is
    // appended, not substituted, so "a.b" also tries "a.b.json".
    for (const char* extension : {"", ".json", ".txt"}) {
        fs::path candidate = _root / relative;
        candidate += extension;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

Result<std::string> Resources::LoadText(const std::string& name) const {
    const auto path = Locate(name);
    if (!path) {
        return Result<std::string>::Fail("resource \"" + name + "\" not found in " + _root.string());
    }
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file.good() && !file.eof()) {
        return Result<std::string>::Fail("cannot read " + path->string());
    }
    return text.str();
}

Result<std::shared_ptr<const nlohmann::json>> Resources::LoadJson(const std::string& name) {
    using R = Result<std::shared_ptr<const nlohmann::json>>;
    DocumentCache& documents = Documents();
    // The key is the name as given, so "config/GameSettings" and "config/GameSettings.json" are
    // parsed and cached separately. Failures are not cached, so a later call tries the file again.
    if (auto cached = documents.find(name); cached != documents.end()) {
        return cached->second;
    }
    auto text = LoadText(name);
    if (!text) {
        return R::Fail(text.Error());
    }
    // The last two arguments turn exceptions off and allow comments.
    auto document = nlohmann::json::parse(text.Value(), nullptr, false, true);
    if (document.is_discarded()) {
        // Parse again with exceptions for the position of the fault.
        try {
            [[maybe_unused]] auto again = nlohmann::json::parse(text.Value(), nullptr, true, true);
        } catch (const nlohmann::json::parse_error& error) {
            return R::Fail(name + ": " + error.what());
        }
        return R::Fail(name + ": not valid JSON");
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(document));
    documents[name] = shared;
    return std::shared_ptr<const nlohmann::json>(shared);
}

std::vector<std::string> Resources::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    const fs::path base = _root / fs::path(folder).lexically_normal();
    if (!fs::is_directory(base, error)) {
        return names;
    }
    for (const auto& entry : fs::recursive_directory_iterator(base, error)) {
        if (entry.is_regular_file()) {
            // Relative to the root with forward slashes, so a listed name can be passed back to
            // LoadText or LoadJson.
            names.push_back(fs::relative(entry.path(), _root).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Platform
