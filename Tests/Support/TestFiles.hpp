#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane::test {

// Writes `contents` to `path` byte for byte, creating the folders above it; throws
// when the file cannot be written, so a broken fixture fails loudly.
void writeFile(const std::filesystem::path& path, std::string_view contents = {});

// The file's bytes; none when it cannot be read.
[[nodiscard]] std::optional<std::string> readFile(const std::filesystem::path& path);

} // namespace kestrovane::test
