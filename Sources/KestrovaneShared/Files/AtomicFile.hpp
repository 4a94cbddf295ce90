#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Replaces `path` with `contents` so that readers see the old file or the new
// one, never a mix, even after a crash or power loss: a temporary file in the
// same folder is written and flushed to disk, renamed over the target, and the
// folder flushed. The file gets `permissions` (owner read and write by
// default); missing folders on the way are created private (0700). Throws
// std::system_error naming the path.
void writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write);

// Replaces a whole file as writeFileAtomically does with its default permissions;
// tests put a failing writer in its place.
using AtomicFileWriter = std::function<void(const std::filesystem::path& path, std::string_view contents)>;

// The writer over the disk.
[[nodiscard]] AtomicFileWriter diskFileWriter();

// The whole file's bytes, as a file written atomically is read; none when
// there is no file. Throws std::system_error naming the path when it cannot
// be opened or read.
[[nodiscard]] std::optional<std::string> readFileIfPresent(const std::filesystem::path& path);

// Creates `folder` and any missing parents with mode 0700; existing folders
// keep their mode. Throws std::system_error.
void createPrivateDirectories(const std::filesystem::path& folder);

} // namespace kestrovane
