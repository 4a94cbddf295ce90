#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One entry of a GitHub contents-interface answer.
struct GitHubContentsItem {
    // From the repository root.
    std::string path;
    // "file", "dir" or another word.
    std::string type;
    std::optional<std::string> downloadURL;

    bool operator==(const GitHubContentsItem&) const = default;
};

// A listing's body: an array of items, or one item for a single file. Throws
// JsonDecodingError (or nlohmann's parse error) for anything else.
[[nodiscard]] std::vector<GitHubContentsItem> decodeGitHubContents(std::string_view body);

// Whether `itemPath` may be written below the checkout: relative, without "."
// or ".." segments, and inside `requestedPath` (the folder or file listed).
[[nodiscard]] bool isContainedContentsPath(std::string_view itemPath, std::string_view requestedPath);

} // namespace kestrovane
