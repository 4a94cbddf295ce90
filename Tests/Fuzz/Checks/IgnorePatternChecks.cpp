/*
 * Reads the first input field as an ignore file and the second as a candidate path. The patterns
 * are tried directly against the candidate, and each path component is checked as a literal name.
 * The same text is then written to disk as a .gitignore and applied through the ignore policy and
 * the scope filter. The results of that last part are not compared; the calls only have to return.
 */
#include "FuzzChecks.hpp"

#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "FileSearchFeature/FileSearchScopeFilter.hpp"
#include "FileSearchFeature/IgnorePatternList.hpp"
#include "FileSearchFeature/WildcardPattern.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace kestrovane::fuzz {
namespace {

void checkLiteralMatches(std::string_view name) {
    std::string escaped;
    bool hasSpecial = false;
    // A backslash before each special character makes it literal: a*b becomes a\*b, which must
    // match the name a*b.
    for (const char character : name) {
        if (character == '*' || character == '?' || character == '[' || character == '\\') {
            escaped += '\\';
            hasSpecial = true;
        }
        escaped += character;
    }
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char character) { return static_cast<unsigned char>(character) < 0x80; });
    // Outside ASCII, case folding may read a letter differently next to a backslash.
    if (!hasSpecial || ascii) {
        require(WildcardPattern(escaped).matches(name), "an escaped name matches itself");
    }
    require(WildcardPattern("*").matches(name), "\"*\" matches every name");
}

} // namespace

void checkIgnorePatterns(Input input) {
    // The first field always exists, even for an empty input. The second falls back to a fixed
    // path, and further fields are ignored.
    const auto parts = fields(input);
    const auto ignoreFile = parts[0];
    const std::string candidate(parts.size() > 1 ? parts[1] : std::string_view("a/b.txt"));

    const auto patterns = IgnorePatternList::ignoreFileLines(ignoreFile);
    for (const auto& pattern : patterns) {
        (void)WildcardPattern(pattern).matches(candidate);
        (void)WildcardPattern::components(pattern);
    }
    // Iterating a path gives its components, so a/b.txt is checked as "a" and "b.txt".
    for (const auto& name : std::filesystem::path(candidate)) {
        checkLiteralMatches(name.string());
    }

    // The ignore file is read from disk, as searches read it.
    const auto home = scratchFolder() + "/home";
    std::filesystem::create_directories(home + "/project");
    std::ofstream(home + "/project/.gitignore", std::ios::binary | std::ios::trunc) << ignoreFile;
    // The cache and the memo are new for each input because the same .gitignore path gets new
    // contents every time.
    const FileSearchIgnorePolicy policy(home, std::make_shared<FileSearchIgnoreFilePatternCache>());
    FileSearchIgnorePolicy::Memo memo;
    const auto path = home + "/project/" + candidate;
    (void)policy.isIgnoredByIgnoreFiles(path, false, memo);
    (void)policy.isIgnoredByIgnoreFiles(path, true, memo);
    FileSearchPreferences preferences = FileSearchPreferenceDefaults::preferences();
    // The filter receives the patterns twice, as plain preferences and in the form made by
    // userPatterns, so both must come from the same list.
    preferences.ignorePatterns = patterns;
    const auto userPatterns = IgnorePatternList::userPatterns(patterns);
    FileSearchScopeFilter filter(policy, home, userPatterns, preferences, memo);
    (void)filter.drops(path, false);
    (void)filter.drops(home + "/project", true);
}

} // namespace kestrovane::fuzz
