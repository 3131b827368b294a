#pragma once

#include <filesystem>
#include <string>

namespace Skewer::Tools {

/// A folder of one solver run's own, removed with its contents when the run ends, so two runs on the
/// same level side by side never empty each other's save.
class ScratchFolder {
public:
    /// Makes "<parent>/<prefix>-XXXXXX" with a name no other run has; check Ok().
    ScratchFolder(const std::filesystem::path& parent, const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] bool Ok() const { return !_path.empty(); }
    /// Why the folder could not be made.
    [[nodiscard]] const std::string& Error() const { return _error; }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::string _error;
};

} // namespace Skewer::Tools
