#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What a command can use that only works on macOS: npm packages that do their
// work by running AppleScript or JavaScript for Automation through `osascript`,
// and the host's exports that do the same. On Linux each call fails, so a
// command that uses one cannot do its work here.
namespace RaycastMacOSDependencies {

inline constexpr std::array<std::string_view, 5> packages{"@jxa/run", "applescript", "osascript", "run-applescript",
                                                          "run-jxa"};
inline constexpr std::array<std::string_view, 1> hostExports{"runAppleScript"};

// The packages of the list that a command's bundle carries (esbuild names every
// module it bundles by its path under "node_modules") or requires at run time,
// in the order of the list.
[[nodiscard]] std::vector<std::string> packagesUsedBy(std::string_view bundle);

[[nodiscard]] bool isHostExport(std::string_view name);

} // namespace RaycastMacOSDependencies

} // namespace kestrovane
