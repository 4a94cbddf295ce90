#pragma once

#include <stdexcept>
#include <string>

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

} // namespace XdgTrash

} // namespace kestrovane
