#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrovane {

// How much one import may take in. Each is far above what a store extension holds,
// and each is checked before the file is read whole, so that an import past one is
// refused in moments instead of holding the computer's memory for minutes.
namespace RaycastImportLimits {

// The size of an extension's "package.json".
inline constexpr std::uintmax_t manifestBytes = 1'048'576;
// The commands one extension declares. Each command's runtimes read its extension's
// whole record as the launcher starts, so what an extension costs at start grows with
// the square of its commands: 500 add about half a second.
inline constexpr std::size_t commands = 500;
// The size of each file in an extension's "src" folder.
inline constexpr std::uintmax_t sourceFileBytes = 8'388'608;
// The size of an import's record, read again at every start.
inline constexpr std::uintmax_t recordBytes = 8'388'608;

// "1 MiB", "100.0 MiB", "512 KiB", "12 bytes": a size as the messages name it, whole
// where it is whole.
[[nodiscard]] std::string sizeText(std::uintmax_t bytes);

} // namespace RaycastImportLimits
} // namespace kestrovane
