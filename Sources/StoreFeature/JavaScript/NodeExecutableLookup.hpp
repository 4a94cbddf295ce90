#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Where a program is looked for on "PATH": each absolute entry with the program's
// name appended, in order. Empty and relative entries are skipped, so the
// launcher's working folder never decides which program runs.
[[nodiscard]] std::vector<std::filesystem::path>
programCandidatesOnSearchPath(const std::optional<std::string>& searchPath, std::string_view program);

// What finding Node.js looks at; captured once by the live lookup.
struct NodeLookupEnvironment {
    std::optional<std::string> searchPath{};
    std::filesystem::path home{};
    std::function<bool(const std::filesystem::path&)> isExecutableFile;
    // A folder's entries without hidden ones; none on an error.
    std::function<std::vector<std::filesystem::path>(const std::filesystem::path&)> visibleEntries;
};

// Node.js installation folders ("v20.11.1", as nvm and fnm name them) newest
// first, versions compared number by number; other names follow.
[[nodiscard]] std::vector<std::filesystem::path>
newestNodeInstallationsFirst(std::vector<std::filesystem::path> folders);

// Node.js on "PATH", else "/usr/local/bin/node", "/usr/bin/node", else the
// newest version installed by nvm (versions compared number by number, so
// 22.1.0 is newer than 9.0.0); none when there is none.
[[nodiscard]] std::optional<std::filesystem::path> findNodeExecutable(const NodeLookupEnvironment& environment);

} // namespace kestrovane
