#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Small file and path helpers shared by the import's readers.
namespace kestrovane {

// The whole file's bytes; none when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// The same, read no further than `maximumBytes`: none as well for a file that holds more.
[[nodiscard]] std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::uintmax_t maximumBytes);
// The size of the regular file at `path`, links followed; none for anything else.
[[nodiscard]] std::optional<std::uintmax_t> regularFileSize(const std::filesystem::path& path);

// Whether `path`, with "." and ".." resolved lexically, is `root` or lies below it.
[[nodiscard]] bool isLexicallyWithin(const std::filesystem::path& path, const std::filesystem::path& root);

// Lexically inside `root`, and still inside once symbolic links are followed,
// so a link in a downloaded package cannot reach the user's other files.
[[nodiscard]] bool isWithinFollowingLinks(const std::filesystem::path& path, const std::filesystem::path& root);

// `text` without any of `characters` at either end.
[[nodiscard]] std::string_view trimmingCharacters(std::string_view text, std::string_view characters);

} // namespace kestrovane
