#include "frame/Utility.h"

std::string Utility::GetSceneNameFromScenePath(std::string_view scenePath) {
    const size_t slash = scenePath.rfind('/');
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = scenePath.rfind('.');
    // A dot only in a folder name, or none at all: the whole last segment.
    const size_t end = (dot == std::string_view::npos || dot < start) ? scenePath.size() : dot;
    return std::string(scenePath.substr(start, end - start));
}
