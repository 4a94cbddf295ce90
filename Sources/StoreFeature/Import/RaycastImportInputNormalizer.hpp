#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Turns what the user typed or pasted into one canonical import input: a local
// folder path exactly as typed, or a web address on GitHub or the store. Pure
// apart from the caller's folder test; reports nothing, answers none when the
// text names nothing importable.
namespace RaycastImportInputNormalizer {

using LocalDirectoryTest = std::function<bool(const std::string& candidate)>;

[[nodiscard]] std::optional<std::string> normalize(std::string_view input, const LocalDirectoryTest& isLocalDirectory);

// Which typed paths may name a local folder. The store's import field takes any;
// the launcher's search only paths written from the root or the home folder, since
// any word typed there could otherwise name a folder of wherever it was started.
enum class LocalPaths { any, rootedOnly };

// `normalize`, with the paths `localPaths` leaves out never tested as folders.
[[nodiscard]] std::optional<std::string> normalize(std::string_view input, LocalPaths localPaths,
                                                   const LocalDirectoryTest& isLocalDirectory);

// A supported host and path written without a scheme: "https://" in front,
// slashes at both ends removed, letter case kept. Rules B and C answer only
// addresses URL::parsed reads.
[[nodiscard]] std::optional<std::string> schemelessWebURL(std::string_view candidate);

// "owner/repository" and the "raycast/extensions/…" shorthands as GitHub addresses.
[[nodiscard]] std::optional<std::string> shorthandURL(std::string_view candidate);

} // namespace RaycastImportInputNormalizer

} // namespace kestrovane
