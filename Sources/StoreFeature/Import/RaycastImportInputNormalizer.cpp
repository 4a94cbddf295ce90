/*
 * Turns typed or pasted text into a folder path or a web address by trying readings in a fixed
 * order and taking the first that works. The text is tried without a leading command phrase, then
 * whole, then address by address as found inside it. Each attempt goes through candidateInput,
 * which asks for a local folder first, then a host without a scheme, then a shorthand, then a full
 * address. No state is kept between calls apart from one compiled pattern.
 */
#include "StoreFeature/Import/RaycastImportInputNormalizer.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastImportHosts.hpp"

#include <unicode/utf8.h>

#include <array>
#include <vector>

namespace kestrovane::RaycastImportInputNormalizer {
namespace {

// The longer phrase stands before the "raycast " it begins with, so "raycast import owner/repo" is
// tried as "owner/repo" before "import owner/repo". The closing space keeps "raycast/extensions/…"
// from matching.
constexpr std::array<std::string_view, 4> commandPrefixes{"raycast import ", "import raycast ", "importar raycast ",
                                                          "raycast "};

bool containsWhitespace(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 scalar = 0;
        // Advances `offset` past one whole character and gives a negative scalar for malformed
        // UTF-8, which the test below must exclude before the cast to an unsigned type.
        U8_NEXT(text.data(), offset, length, scalar);
        if (scalar >= 0 && text::isWhitespaceOrNewline(static_cast<char32_t>(scalar))) {
            return true;
        }
    }
    return false;
}

// Joins the segments from index `from` on with single slashes; an index past the end gives an
// empty text.
std::string joined(const std::vector<std::string_view>& segments, std::size_t from) {
    std::string path;
    for (auto index = from; index < segments.size(); ++index) {
        if (!path.empty()) {
            path += '/';
        }
        path += segments[index];
    }
    return path;
}

// The resolver parses what rules B and C give; text it cannot read as an
// address (white space, bytes outside ASCII) names nothing importable.
std::optional<std::string> readable(std::string address) {
    if (!URL::parsed(address)) {
        return std::nullopt;
    }
    return address;
}

std::optional<std::string> supportedAddress(std::string_view candidate) {
    const auto url = URL::parsed(candidate);
    if (!url) {
        return std::nullopt;
    }
    const auto host = url->host();
    if (!host || !raycast_hosts::isSupported(*host)) {
        return std::nullopt;
    }
    // Returns the address as typed; the parsed form serves only to check the host.
    return std::string(candidate);
}

std::optional<std::string> candidateInput(const std::string& candidate, const LocalDirectoryTest& isLocalDirectory) {
    if (isLocalDirectory(candidate)) {
        return candidate;
    }
    if (auto address = schemelessWebURL(candidate)) {
        return address;
    }
    if (auto address = shorthandURL(candidate)) {
        return address;
    }
    return supportedAddress(candidate);
}

} // namespace

std::optional<std::string> schemelessWebURL(std::string_view candidate) {
    if (candidate.find("://") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto stripped = trimmingCharacters(candidate, "/");
    const auto lowered = text::lowercased(stripped);
    for (const auto site : {raycast_hosts::github, raycast_hosts::store}) {
        for (const auto* prefix : {"", "www."}) {
            // Compares the lower-cased copy but builds the result from `stripped`, so the path
            // keeps its case. The slash is part of the test: "github.community/x" does not match,
            // nor does a bare "github.com".
            if (lowered.starts_with(std::string(prefix) + std::string(site) + "/")) {
                return readable("https://" + std::string(stripped));
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> shorthandURL(std::string_view candidate) {
    if (candidate.find("://") != std::string_view::npos || containsWhitespace(candidate)) {
        return std::nullopt;
    }
    const auto segments = text::nonEmptyPieces(candidate, '/');
    const std::string root(raycast_hosts::githubWebRoot);
    if (segments.size() < 2) {
        return std::nullopt;
    }
    if (segments.size() == 2) {
        return readable(root + "/" + joined(segments, 0));
    }
    // Beyond two segments only this one repository has shorthands, and the comparison is
    // case-sensitive.
    if (segments[0] != "raycast" || segments[1] != "extensions") {
        return std::nullopt;
    }
    if (segments.size() == 3) {
        return readable(root + "/raycast/extensions/tree/main/extensions/" + std::string(segments[2]));
    }
    if (segments[2] == "extensions") {
        // Joins from index 2 so that the inner "extensions" folder stays in the path after
        // "tree/main/".
        return readable(root + "/raycast/extensions/tree/main/" + joined(segments, 2));
    }
    // Five segments mean that a branch and at least one path segment follow "tree" or "blob"; the
    // path is then kept as given.
    if (segments.size() >= 5 && (segments[2] == "tree" || segments[2] == "blob")) {
        return readable(root + "/" + joined(segments, 0));
    }
    return std::nullopt;
}

std::optional<std::string> normalize(std::string_view input, const LocalDirectoryTest& isLocalDirectory) {
    const auto trimmed = text::trimmed(input);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    // The prefixes are ASCII and no other text lower-cases into them, so the
    // matched prefix has as many bytes in the typed text.
    const auto lowered = text::lowercased(trimmed);
    for (const auto prefix : commandPrefixes) {
        if (lowered.starts_with(prefix)) {
            // A phrase whose remainder names nothing does not end the search: for a folder called
            // "raycast notes", "notes" is tried first and the whole text afterwards.
            if (auto result =
                    candidateInput(text::trimmed(std::string_view(trimmed).substr(prefix.size())), isLocalDirectory)) {
                return result;
            }
        }
    }
    if (auto result = candidateInput(trimmed, isLocalDirectory)) {
        return result;
    }
    static const RegularExpression addressPattern(R"(https?://[^\s<>"']+)");
    const auto matches = addressPattern.allMatches(trimmed);
    if (matches.failed()) {
        return std::nullopt;
    }
    // Addresses on other hosts are passed over, so the first one that candidateInput accepts wins.
    for (const auto& match : matches.value()) {
        const auto found =
            trimmingCharacters(std::string_view(trimmed).substr(match.begin, match.end - match.begin), ".,;");
        if (auto result = candidateInput(std::string(found), isLocalDirectory)) {
            return result;
        }
    }
    return std::nullopt;
}

std::optional<std::string> normalize(std::string_view input, LocalPaths localPaths,
                                     const LocalDirectoryTest& isLocalDirectory) {
    return normalize(input, [&](const std::string& candidate) {
        const bool rooted = candidate.starts_with('/') || candidate.starts_with('~');
        // With rootedOnly, an unrooted candidate answers false without the folder test being
        // called, so "owner/repo" goes on to be read as a shorthand even where such a folder
        // exists.
        return (localPaths == LocalPaths::any || rooted) && isLocalDirectory(candidate);
    });
}

} // namespace kestrovane::RaycastImportInputNormalizer
