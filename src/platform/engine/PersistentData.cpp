/*
 * Reads and writes files by plain name inside one folder. The calls that touch a file check its
 * name first, and those that return a Status or Result report failure there. AppendLine keeps a
 * descriptor open per name, and these are the shared state: writing, deleting or renaming a file
 * closes its descriptor first, so a later append opens whatever then has that name. Whole files
 * are replaced by way of a temporary one. The folder is created when something is first written.
 */
#include "platform/engine/PersistentData.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace fs = std::filesystem;
namespace {

// A slash would lead out of the folder, and a NUL would cut the name short in the C calls. A name
// such as "..a" is still plain, as "." and ".." are only matched whole.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

Status Refused(const std::string& name) {
    return Status::Fail("\"" + name + "\" is not a plain file name in the persistent-data folder");
}

// True while the open descriptor is still the file at path.
bool StillNames(int fd, const fs::path& path) {
    struct stat open {};
    struct stat named {};
    // An inode number is unique only within its device, so both are compared; a path that no
    // longer exists fails stat and gives false.
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

PersistentData::PersistentData(fs::path folder)
    : _folder(folder.empty() ? DefaultFolder() : std::move(folder)) {}

PersistentData::~PersistentData() {
    for (const auto& [name, fd] : _appendFiles) {
        ::close(fd);
    }
}

void PersistentData::CloseAppend(const std::string& name) const {
    if (const auto open = _appendFiles.find(name); open != _appendFiles.end()) {
        ::close(open->second);
        _appendFiles.erase(open);
    }
}

PersistentData& PersistentData::Current() {
    return Engine::Current()->Persistent();
}

// The first variable that is set and not empty decides. SKEWER_DATA_DIR is taken as it stands,
// while XDG_DATA_HOME=/data gives /data/skewer.
fs::path PersistentData::DefaultFolder() {
    if (const char* overridden = std::getenv("SKEWER_DATA_DIR");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "skewer";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "skewer";
    }
    return fs::temp_directory_path() / "skewer";
}

bool PersistentData::IsTemporary(const fs::path& folder) {
    std::error_code error;
    const fs::path temporary = fs::weakly_canonical(fs::temp_directory_path(error), error);
    if (error || folder.empty()) {
        return false;
    }
    const fs::path candidate = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) {
        return false;
    }
    // Compared by path component, not by letter: with /tmp as the temporary folder, /tmp/run gives
    // true, /tmpx differs in its first name and gives false, and /tmp itself gives false because
    // nothing is left over.
    const auto [end, rest] =
        std::mismatch(temporary.begin(), temporary.end(), candidate.begin(), candidate.end());
    return end == temporary.end() && rest != candidate.end();
}

// Joins without checking, so the methods below test the name first; joining an absolute name would
// drop the folder.
fs::path PersistentData::PathOf(const std::string& name) const {
    return _folder / name;
}

bool PersistentData::Exists(const std::string& name) const {
    std::error_code error;
    return IsPlainName(name) && fs::is_regular_file(PathOf(name), error);
}

Result<std::string> PersistentData::ReadAllText(const std::string& name) const {
    if (!IsPlainName(name)) {
        return Result<std::string>::Fail(Refused(name).Error());
    }
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) {
        return Result<std::string>::Fail("cannot open " + PathOf(name).string());
    }
    std::ostringstream text;
    // An empty file inserts nothing and marks the string stream as failed, but its text is still
    // an empty string, so the read succeeds.
    text << file.rdbuf();
    return text.str();
}

Status PersistentData::EnsureFolder() const {
    std::error_code error;
    fs::create_directories(_folder, error);
    if (error) {
        return Status::Fail("cannot create " + _folder.string() + ": " + error.message());
    }
    return {};
}

Status PersistentData::WriteAllText(const std::string& name, const std::string& text) const {
    if (!IsPlainName(name)) {
        return Refused(name);
    }
    if (Status folder = EnsureFolder(); !folder) {
        return folder;
    }
    // The rename below puts a new file under this name; a descriptor kept open would go on
    // pointing at the old one.
    CloseAppend(name);
    const fs::path target = PathOf(name);
    // In the same folder, so that the rename stays within one file system, where it swaps the file
    // in one step.
    const fs::path temporary = PathOf(name + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Status::Fail("cannot write " + temporary.string() + ": " + std::strerror(errno));
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Saved first, because close and unlink may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return Status::Fail("cannot write " + temporary.string() + ": " + reason);
        }
        // A write may take less than asked: if 4 of 10 bytes went out, the next round sends 6 from
        // offset 4.
        written += static_cast<size_t>(n);
    }
    // Flushing before the rename keeps the target name from pointing at content that has not
    // reached the disk.
    if ((_flushWrites && ::fdatasync(fd) != 0) || ::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Status::Fail("cannot flush " + temporary.string() + ": " + reason);
    }
    if (!_flushWrites) {
        // Renaming over an existing file makes the file system start writing the new one out at
        // once; a throw-away folder needs no replace that survives a crash.
        ::unlink(target.c_str());
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Status::Fail("cannot replace " + target.string() + ": " + reason);
    }
    return {};
}

Status PersistentData::AppendLine(const std::string& name, const std::string& line) const {
    if (!IsPlainName(name)) {
        return Refused(name);
    }
    auto open = _appendFiles.find(name);
    if (open != _appendFiles.end() && !StillNames(open->second, PathOf(name))) {
        // Moved or deleted behind our back: the next lines go to the file of that name again.
        CloseAppend(name);
        // The erased entry's iterator is no longer valid; end makes the next block open the file
        // anew.
        open = _appendFiles.end();
    }
    if (open == _appendFiles.end()) {
        if (Status folder = EnsureFolder(); !folder) {
            return folder;
        }
        const int fd = ::open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            return Status::Fail("cannot append to " + PathOf(name).string() + ": " + std::strerror(errno));
        }
        open = _appendFiles.emplace(name, fd).first;
    }
    // One write per line, so a line is never split between two writers.
    const std::string text = line + '\n';
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(open->second, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const std::string reason = std::strerror(errno);
            CloseAppend(name);
            return Status::Fail("cannot append to " + PathOf(name).string() + ": " + reason);
        }
        written += static_cast<size_t>(n);
    }
    return {};
}

Status PersistentData::Delete(const std::string& name) const {
    if (!IsPlainName(name)) {
        return Refused(name);
    }
    CloseAppend(name);
    std::error_code error;
    // A file that is not there sets no error, so deleting it counts as success.
    fs::remove(PathOf(name), error);
    if (error) {
        return Status::Fail("cannot delete " + PathOf(name).string() + ": " + error.message());
    }
    return {};
}

Status PersistentData::Rename(const std::string& from, const std::string& to) const {
    if (!IsPlainName(from)) {
        return Refused(from);
    }
    if (!IsPlainName(to)) {
        return Refused(to);
    }
    // The descriptor for from would follow the moved file under its new name, and that for to
    // would stay with the file being replaced.
    CloseAppend(from);
    CloseAppend(to);
    std::error_code error;
    // An existing file named to is replaced; a missing from is an error.
    fs::rename(PathOf(from), PathOf(to), error);
    if (error) {
        return Status::Fail("cannot rename " + PathOf(from).string() + ": " + error.message());
    }
    return {};
}

} // namespace Platform
