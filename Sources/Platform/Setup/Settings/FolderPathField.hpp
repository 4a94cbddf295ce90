#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// What the folder chooser's path field names, as the file system's bytes; "~" is the
// home folder. A text naming a folder lists that folder's subfolders; any other text
// lists the folder before its last "/", and what follows is the start of a name.
namespace FolderPathField {

struct Listing {
    // Absolute; empty when the text names no folder to list.
    std::string folder;
    std::string typedName;
    bool operator==(const Listing&) const = default;
};

[[nodiscard]] Listing listing(std::string_view text);

// The text that opens `name`, a subfolder of the listed folder: it ends in "/", so
// that its own subfolders are listed next.
[[nodiscard]] std::string entering(const Listing& listing, std::string_view name);

// The folder the text names, when it names an existing one by an absolute path.
[[nodiscard]] std::optional<std::string> chosenFolder(std::string_view text);

} // namespace FolderPathField
} // namespace kestrovane
