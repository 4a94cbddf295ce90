/*
 * Checks how typed or pasted text becomes one import source: a GitHub or Raycast store address, a
 * local folder path, or std::nullopt when nothing importable is found. A table of cases feeds one
 * parameterized test, and the normalizer asks a callback whether a candidate is a folder, so the
 * answers come from the test and not from the disk. Two separate tests cover an address inside a
 * sentence that also names a folder, and the mode that limits which paths are put to the callback.
 */
#include "StoreFeature/Import/RaycastImportInputNormalizer.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kestrovane {
namespace {

// One row of the table. GoogleTest builds the test's name from `name`, so it has to be unique and
// made of letters, digits or underscores.
struct ImportInputCase {
    const char* name;
    std::string input;
    std::optional<std::string> expected;
    // The exact spellings the lookup accepts as folders. Rows that leave it out get an empty set,
    // so for them no candidate is a folder.
    std::set<std::string> folders{};
};

const std::vector<ImportInputCase> importInputCases = {
    {"Empty", "", std::nullopt},
    {"Blank", " \n\t ", std::nullopt},
    {"OwnerRepository", "owner/repo", "https://github.com/owner/repo"},
    {"OwnerRepositoryInSlashes", "/owner/repo/", "https://github.com/owner/repo"},
    {"ExistingFolderKeptAsTyped", "/owner/repo/", "/owner/repo/", {"/owner/repo/"}},
    {"TildeFolderKeptAsTyped", "~/ext", "~/ext", {"~/ext"}},
    {"WhitespaceInsideShorthand", "owner/repo name", std::nullopt},
    {"WhitespaceThenAddress", "owner/repo see https://github.com/a/b", "https://github.com/a/b"},
    {"ThreeForeignSegments", "owner/repo/extra", std::nullopt},
    {"ShorthandIsCaseSensitive", "Raycast/Extensions/foo", std::nullopt},
    {"StoreExtensionShorthand", "raycast/extensions/foo",
     "https://github.com/raycast/extensions/tree/main/extensions/foo"},
    {"ExtensionsFolderShorthand", "raycast/extensions/extensions/foo/src",
     "https://github.com/raycast/extensions/tree/main/extensions/foo/src"},
    {"FourForeignSegments", "raycast/extensions/foo/bar", std::nullopt},
    {"TreeShorthand", "raycast/extensions/tree/dev/extensions/foo",
     "https://github.com/raycast/extensions/tree/dev/extensions/foo"},
    {"BlobShorthand", "raycast/extensions/blob/dev/extensions/foo",
     "https://github.com/raycast/extensions/blob/dev/extensions/foo"},
    {"TreeWithoutPath", "raycast/extensions/tree/dev", std::nullopt},
    {"SchemelessHostKeepsCase", "GitHub.com/Owner/Repo/", "https://GitHub.com/Owner/Repo"},
    {"SchemelessWwwStore", "www.raycast.com/author/ext", "https://www.raycast.com/author/ext"},
    {"BareHost", "github.com", std::nullopt},
    {"BareHostWithSlash", "github.com/", std::nullopt},
    {"PrefixRaycastImport", "Raycast Import owner/repo", "https://github.com/owner/repo"},
    {"PrefixImportRaycast", "import raycast owner/repo", "https://github.com/owner/repo"},
    {"PrefixImportar", "importar raycast owner/repo", "https://github.com/owner/repo"},
    {"PrefixRaycast", "raycast owner/repo", "https://github.com/owner/repo"},
    {"PrefixAlone", "raycast import", std::nullopt},
    // Each matching prefix is tried in turn; none leaves an importable candidate.
    {"PrefixFallsThroughToShorterPrefix", "raycast import owner", std::nullopt},
    {"SentenceWithComma", "Try https://github.com/owner/repo, it is good", "https://github.com/owner/repo"},
    {"SentenceWithFullStop", "See https://www.raycast.com/a/b.", "https://www.raycast.com/a/b"},
    {"SentenceSecondAddressSupported", "https://example.com/x; then https://github.com/o/r;", "https://github.com/o/r"},
    {"QuotedAddress", "link: \"https://github.com/o/r\" here", "https://github.com/o/r"},
    {"AddressAnyScheme", "ftp://github.com/o/r?x=1#y", "ftp://github.com/o/r?x=1#y"},
    {"AddressOnOtherHost", "https://example.com/o/r", std::nullopt},
    {"UpperCaseHost", "https://WWW.GITHUB.COM/o/r", "https://WWW.GITHUB.COM/o/r"},
    // What the resolver could not read as an address names nothing importable.
    {"ShorthandOutsideASCII", "owner/r\xc3\xa9po", std::nullopt},
    {"SchemelessWithSpace", "github.com/a b", std::nullopt},
    {"LookalikeHost", "https://github.com.evil.test/o/r", std::nullopt},
};

class RaycastImportInputNormalizerTest : public ::testing::TestWithParam<ImportInputCase> {};

TEST_P(RaycastImportInputNormalizerTest, GivesTheCanonicalInput) {
    const auto& testCase = GetParam();
    // The set compares whole strings, so the normalizer must ask about the path as typed: trimming
    // the slashes of "/owner/repo/" before asking would miss the folder and give the GitHub
    // address instead.
    const auto result = RaycastImportInputNormalizer::normalize(
        testCase.input, [&](const std::string& candidate) { return testCase.folders.contains(candidate); });
    EXPECT_EQ(result, testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RaycastImportInputNormalizerTest, ::testing::ValuesIn(importInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The host example.com is not importable by itself, as the AddressOnOtherHost row shows, so this
// result can come only from the folder lookup. The callback refuses the whole sentence and accepts
// just the address found inside it.
TEST(RaycastImportInputNormalizer, AddressInSentenceIsTestedAsLocalFolderToo) {
    // Only rules A and D can pass a found address; a folder of that name wins.
    const auto result =
        RaycastImportInputNormalizer::normalize("open https://example.com/dir now", [](const std::string& candidate) {
            return candidate == "https://example.com/dir";
        });
    EXPECT_EQ(result, "https://example.com/dir");
}

// Paths that begin with "/" or "~" count as rooted. With rootedOnly, "jane/copier" is no longer
// taken for a folder and is read as owner and repository, while "copier" has a single segment and
// so gives nothing.
TEST(RaycastImportInputNormalizer, LeavesUnrootedPathsUntestedWhereOnlyRootedOnesCount) {
    using LocalPaths = RaycastImportInputNormalizer::LocalPaths;
    const struct {
        std::string input;
        LocalPaths localPaths;
        std::optional<std::string> expected;
    } cases[] = {
        {"copier", LocalPaths::any, "copier"},
        {"copier", LocalPaths::rootedOnly, std::nullopt},
        {"jane/copier", LocalPaths::any, "jane/copier"},
        {"jane/copier", LocalPaths::rootedOnly, "https://github.com/jane/copier"},
        {"/home/jane/copier", LocalPaths::rootedOnly, "/home/jane/copier"},
        {"~/copier", LocalPaths::rootedOnly, "~/copier"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.input);
        // Every path names a folder here: only the rule keeps one out.
        EXPECT_EQ(RaycastImportInputNormalizer::normalize(testCase.input, testCase.localPaths,
                                                          [](const std::string&) { return true; }),
                  testCase.expected);
    }
}

} // namespace
} // namespace kestrovane
