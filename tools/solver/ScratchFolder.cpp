/*
 * Creates a uniquely named folder and deletes it on destruction; after a failure the path stays
 * empty.
 */
#include "ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Skewer::Tools {

ScratchFolder::ScratchFolder(const std::filesystem::path& parent, const std::string& prefix) {
    // An error here needs no handling, because mkdtemp then fails too and supplies the message.
    std::error_code ignored;
    std::filesystem::create_directories(parent, ignored);
    std::string pattern = (parent / (prefix + "-XXXXXX")).string();
    // Overwrites the X's in place with the final name.
    if (mkdtemp(pattern.data()) == nullptr) {
        _error = pattern + ": " + std::strerror(errno);
        return;
    }
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (Ok()) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
}

} // namespace Skewer::Tools
