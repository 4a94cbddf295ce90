#pragma once

#include <string>
#include <string_view>

// File-system paths inside stored JSON. A path is bytes and need not be UTF-8,
// which JSON text cannot carry; such a path is stored as a "file://" URL with
// every byte outside the unreserved set percent-encoded, so it reads back exact.
namespace kestrovane::stored_path {

[[nodiscard]] std::string encoded(std::string_view path);
// A "file://" URL back to its bytes; any other text is the path itself.
[[nodiscard]] std::string decoded(std::string_view stored);

} // namespace kestrovane::stored_path
