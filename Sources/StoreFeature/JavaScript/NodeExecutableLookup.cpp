/*
 * Finds a Node.js executable by trying candidates in a fixed order and stopping at the first that
 * passes the environment's isExecutableFile. Entries of the search path come first, then two
 * system locations, and only when all of them fail are the nvm folders under home scanned. Folder
 * names are parsed into number lists there, so that the newest usable installation wins. Disk
 * access goes through the environment's two callbacks, so the result depends on what they answer.
 */
#include "StoreFeature/JavaScript/NodeExecutableLookup.hpp"

#include <algorithm>
#include <charconv>

namespace kestrovane {
namespace {

// "v20.11.1" as {20, 11, 1}; none for a folder not named for a version.
std::optional<std::vector<unsigned>> versionNumbers(std::string_view name) {
    if (!name.starts_with('v')) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    std::vector<unsigned> numbers;
    while (true) {
        unsigned number = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        // A part without digits, or one too large for unsigned, makes the whole name unversioned:
        // "v20." and "v20.x" both give none.
        if (error != std::errc() || end == name.data()) {
            return std::nullopt;
        }
        numbers.push_back(number);
        name.remove_prefix(static_cast<std::size_t>(end - name.data()));
        if (name.empty()) {
            return numbers;
        }
        if (name.front() != '.') {
            return std::nullopt;
        }
        name.remove_prefix(1);
    }
}

// Folders named for versions order by their numbers, after every other name,
// which order by their text.
bool isOlderInstallation(const std::filesystem::path& left, const std::filesystem::path& right) {
    const auto leftVersion = versionNumbers(left.filename().string());
    const auto rightVersion = versionNumbers(right.filename().string());
    if (leftVersion && rightVersion) {
        return *leftVersion < *rightVersion;
    }
    // With one version between them, the unversioned side is the older: "system" on the left of
    // "v9.0.0" gives true, on the right false.
    if (leftVersion || rightVersion) {
        return rightVersion.has_value();
    }
    return left < right;
}

} // namespace

std::vector<std::filesystem::path> programCandidatesOnSearchPath(const std::optional<std::string>& searchPath,
                                                                 std::string_view program) {
    std::vector<std::filesystem::path> candidates;
    if (!searchPath) {
        return candidates;
    }
    std::string_view rest = *searchPath;
    while (true) {
        const auto separator = rest.find(':');
        const auto entry = rest.substr(0, separator);
        if (entry.starts_with('/')) {
            candidates.push_back(std::filesystem::path(entry) / program);
        }
        // The last entry has no separator after it, so the end is tested only once that entry has
        // been handled.
        if (separator == std::string_view::npos) {
            return candidates;
        }
        rest.remove_prefix(separator + 1);
    }
}

std::vector<std::filesystem::path> newestNodeInstallationsFirst(std::vector<std::filesystem::path> folders) {
    // Swapping the arguments turns oldest first into newest first; folders that compare equal keep
    // their given order.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const auto& left, const auto& right) { return isOlderInstallation(right, left); });
    return folders;
}

std::optional<std::filesystem::path> findNodeExecutable(const NodeLookupEnvironment& environment) {
    auto candidates = programCandidatesOnSearchPath(environment.searchPath, "node");
    candidates.emplace_back("/usr/local/bin/node");
    candidates.emplace_back("/usr/bin/node");
    for (const auto& candidate : candidates) {
        if (environment.isExecutableFile(candidate)) {
            return candidate;
        }
    }
    std::vector<std::filesystem::path> installations;
    for (const auto& folder : environment.visibleEntries(environment.home / ".nvm" / "versions" / "node")) {
        // Only folders holding a usable binary compete, so a newer but incomplete installation
        // does not hide an older working one.
        if (environment.isExecutableFile(folder / "bin" / "node")) {
            installations.push_back(folder);
        }
    }
    const auto newest = std::max_element(installations.begin(), installations.end(), isOlderInstallation);
    if (newest == installations.end()) {
        return std::nullopt;
    }
    return *newest / "bin" / "node";
}

} // namespace kestrovane
