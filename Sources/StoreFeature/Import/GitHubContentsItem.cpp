/*
 * Decodes GitHub listings and checks each listed path against the path asked for. Decoding does
 * not check paths, so callers must call isContainedContentsPath before writing an item.
 */
#include "StoreFeature/Import/GitHubContentsItem.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

GitHubContentsItem decodeContentsItem(const nlohmann::json& object) {
    return {.path = store_coding::requiredString(object, "path"),
            .type = store_coding::requiredString(object, "type"),
            .downloadURL = store_coding::optionalString(object, "download_url")};
}

} // namespace

// A single file's answer is a bare object, so it becomes a list of one; a bad element throws and
// no partial list is returned.
std::vector<GitHubContentsItem> decodeGitHubContents(std::string_view body) {
    const auto document = nlohmann::json::parse(body);
    if (document.is_array()) {
        std::vector<GitHubContentsItem> items;
        for (const auto& element : document) {
            items.push_back(decodeContentsItem(element));
        }
        return items;
    }
    return {decodeContentsItem(document)};
}

bool isContainedContentsPath(std::string_view itemPath, std::string_view requestedPath) {
    if (itemPath.empty() || itemPath.starts_with('/') || itemPath.find('\0') != std::string_view::npos) {
        return false;
    }
    // Empty pieces are dropped, so "a//b" counts as "a/b".
    for (const auto segment : text::nonEmptyPieces(itemPath, '/')) {
        if (segment == "." || segment == "..") {
            return false;
        }
    }
    const auto requested = text::nonEmptyPieces(requestedPath, '/');
    const auto segments = text::nonEmptyPieces(itemPath, '/');
    if (segments.size() < requested.size()) {
        return false;
    }
    // Whole segments are compared: for "ext/foo", "ext/foo/a.ts" passes and "ext/foobar/a.ts" does
    // not. An empty request has no segments and admits every path that got this far.
    for (std::size_t index = 0; index < requested.size(); ++index) {
        if (segments[index] != requested[index]) {
            return false;
        }
    }
    return true;
}

} // namespace kestrovane
