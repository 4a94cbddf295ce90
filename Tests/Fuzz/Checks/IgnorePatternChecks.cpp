#include "FuzzChecks.hpp"

#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"
#include "FileSearchFeature/IgnorePatternList.hpp"
#include "FileSearchFeature/WildcardPattern.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace kestrovane::fuzz {
namespace {

std::vector<std::string> ignoreFileLines(std::string_view text) {
    std::vector<std::string> result;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        result.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

void checkLiteralMatches(std::string_view candidate) {
    std::string escaped;
    bool hasSpecial = false;
    for (const char character : candidate) {
        if (character == '*' || character == '?' || character == '[' || character == '\\') {
            escaped += '\\';
            hasSpecial = true;
        }
        escaped += character;
    }
    const bool ascii = std::all_of(candidate.begin(), candidate.end(),
                                   [](char character) { return static_cast<unsigned char>(character) < 0x80; });
    // Outside ASCII, case folding may read a letter differently next to a backslash.
    if (!hasSpecial || ascii) {
        require(WildcardPattern(escaped).matches(candidate), "an escaped name matches itself");
    }
    require(WildcardPattern("*").matches(candidate), "\"*\" matches everything");
}

} // namespace

void checkIgnorePatterns(Input input) {
    const auto parts = fields(input);
    const auto ignoreFile = parts[0];
    const std::string candidate(parts.size() > 1 ? parts[1] : std::string_view("a/b.txt"));

    const auto patterns = ignoreFileLines(ignoreFile);
    for (const auto& pattern : patterns) {
        const WildcardPattern wildcard(pattern);
        (void)wildcard.matches(candidate);
        (void)wildcard.endsWithStar();
    }
    checkLiteralMatches(candidate);

    // The ignore file is read from disk, as searches read it.
    const auto home = scratchFolder() + "/home";
    std::filesystem::create_directories(home + "/project");
    std::ofstream(home + "/project/.gitignore", std::ios::binary | std::ios::trunc) << ignoreFile;
    const FileSearchIgnorePolicy policy(home, std::make_shared<FileSearchIgnoreFilePatternCache>());
    FileSearchIgnorePolicy::Memo memo;
    const auto path = home + "/project/" + candidate;
    (void)policy.isIgnoredByIgnoreFiles(path, memo);
    const IgnorePatternList userPatterns(patterns);
    (void)policy.matches(path, home, userPatterns);
    (void)policy.dropsEverythingBelow(home + "/project", home, userPatterns, false);
    (void)FileSearchIgnorePolicy::relativePath(path, home);
}

} // namespace kestrovane::fuzz
