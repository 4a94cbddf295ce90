#pragma once

#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

struct FileSearchFolderKind {
    bool operator==(const FileSearchFolderKind&) const = default;
};
struct FileSearchFileKind {
    std::optional<std::string> localizedType; // the desktop's description of the file's type
    bool operator==(const FileSearchFileKind&) const = default;
};
using FileSearchItemKind = std::variant<FileSearchFolderKind, FileSearchFileKind>;

// One file or folder that the file search found.
struct FileSearchMatch {
    std::string path;          // as the finder reported it
    std::string name;          // its last component
    std::string parentPath;    // the containing folder, the home folder written "~"
    std::string pathExtension; // without the dot; empty when there is none
    FileSearchItemKind kind;

    bool operator==(const FileSearchMatch&) const = default;
};

} // namespace kestrovane
