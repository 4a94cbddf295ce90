#pragma once

#include <sys/stat.h>

#include <string>

namespace kestrovane::XdgIconFiles {

// The kinds of file an icon theme holds, in the order they are preferred.
inline constexpr const char* extensions[] = {".png", ".svg", ".xpm"};

// Whether `path` names a regular file, following links.
inline bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace kestrovane::XdgIconFiles
