#pragma once

#include <string_view>

namespace kestrovane {

// Whether `id` may name an import folder: a non-empty text of Unicode letters,
// marks and numbers, "-" and "_" only, so it is always one path component of
// its own ("..", "a/b" and NUL never pass). Every id from a request, a manifest
// or the command line is checked before it becomes part of a path; one that
// fails names no import.
[[nodiscard]] bool isValidImportID(std::string_view id);

// A Unicode letter, mark or number, "-" or "_": the characters of import ids and
// of the file names of imported commands' scripts.
[[nodiscard]] bool isImportNameCharacter(char32_t scalar);

} // namespace kestrovane
