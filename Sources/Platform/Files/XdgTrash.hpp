#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace kestrovane {

class TrashError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The freedesktop.org trash: a file goes to the trash of its own file system
// with a .trashinfo record of where it came from, so the file manager can put it
// back. Items are only ever renamed into the trash, never copied and deleted.
namespace XdgTrash {

// Moves the item (file, folder or link) at `path` into the trash. Throws
// TrashError, leaving the item where it was, when it cannot be trashed.
void moveToTrash(const std::string& path);

// This user's trash folders that exist: the home trash, then the shared
// ".Trash/$uid" and the own ".Trash-$uid" at the top of each file system that
// `mountTable` (in the /proc/self/mounts format) lists.
[[nodiscard]] std::vector<std::string> trashFolders(const std::string& mountTable = "/proc/self/mounts");

// Deletes everything in the `files` and `info` folders of each trash folder,
// never following a link out of them. Throws TrashError naming what stayed when
// anything could not be deleted.
void empty(const std::vector<std::string>& trashFolders);

// Empties every trash folder of this user.
void emptyTrash();

} // namespace XdgTrash

} // namespace kestrovane
