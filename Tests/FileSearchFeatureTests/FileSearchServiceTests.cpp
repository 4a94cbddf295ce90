/*
 * Runs the file search service on a scripted finder, which leaves the work around the finder to be
 * tested: trimming the query, resolving scopes, filtering, scoring, limits and cancellation. A
 * test fills the shared finder's answers and sets the preferences, searches, and then looks at the
 * matches and the recorded requests. Candidates are mostly real files in a temporary home, because
 * a search drops paths that do not exist.
 */
#include "FileSearchFeature/FileFinder.hpp"
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchService.hpp"

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::writeFile;

namespace {

// Answers canned paths per scope and records what it was asked.
class ScriptedFinder final : public FileFinder {
public:
    std::vector<std::string> paths(const FileFinderRequest& request, const CancellationToken& token) const override {
        requests.push_back(request);
        // The hook runs before the answer is given, so a test can cancel the token or question the
        // request in the middle of a search.
        if (onCall) {
            onCall(request, token);
        }
        // A scope without a script gets an empty answer; the lookup adds that entry to the map,
        // which is one reason the map is mutable in this const method.
        auto answer = answers[request.scope];
        // Keeps to the requested limit, so tests can see how the service shares out its candidates
        // between scopes.
        if (answer.size() > request.limit) {
            answer.resize(request.limit);
        }
        return answer;
    }

    mutable std::map<std::string, std::vector<std::string>> answers;
    mutable std::vector<FileFinderRequest> requests;
    std::function<void(const FileFinderRequest&, const CancellationToken&)> onCall;
};

class FileSearchServiceTests : public ::testing::Test {
protected:
    FileSearchServiceTests() : home((root.path() / "home").string()) {
        fs::create_directories(home);
        // One scope and no patterns, so each test sees just the rules it sets itself.
        preferences.searchScopes = {"~"};
        preferences.ignorePatterns = {};
    }

    // Each call builds a service with an empty ignore-file cache and the current `home`. Tests can
    // therefore rewrite ignore files or move the home between searches. The preferences are read
    // through the lambda at load time, so changes to the field reach a service that already
    // exists.
    FileSearchService service() {
        FileSearchPreferencesClient client{[this] { return preferences; }, [](const FileSearchPreferences&) {}};
        FileSearchIgnorePolicy policy(home, std::make_shared<FileSearchIgnoreFilePatternCache>());
        FileTypeDescriptionClient types{[](const std::string& path) -> std::optional<std::string> {
            if (path.ends_with(".pdf")) {
                return "PDF document";
            }
            return std::nullopt;
        }};
        return FileSearchService(client, FileSearchPipeline(finder, policy), types);
    }

    std::vector<std::string> searchPaths(std::string_view query, std::size_t limit = 8) {
        std::vector<std::string> found;
        for (const auto& match : service().search(query, limit, {})) {
            found.push_back(match.path);
        }
        return found;
    }

    std::string make(const std::string& relative) {
        const auto path = fs::path(home) / relative;
        writeFile(path);
        return path.string();
    }

    // Must stay declared before `home`, whose initial value is built from this folder's path.
    kestrovane::test::TemporaryDirectory root;
    std::string home;
    FileSearchPreferences preferences;
    std::shared_ptr<ScriptedFinder> finder = std::make_shared<ScriptedFinder>();
};

} // namespace

TEST_F(FileSearchServiceTests, DisabledSearchesAndShortQueriesStartNoFinder) {
    finder->answers[home] = {make("ab.txt")};
    // Trimmed, this is a single character, which is too short; the two characters of "ab" below
    // are enough.
    EXPECT_TRUE(searchPaths(" a ").empty());
    preferences.isEnabled = false;
    EXPECT_TRUE(searchPaths("ab").empty());
    EXPECT_TRUE(finder->requests.empty());
    preferences.isEnabled = true;
    EXPECT_EQ(searchPaths("  ab\n"), (std::vector<std::string>{home + "/ab.txt"}));
    EXPECT_EQ(finder->requests.at(0).query, "ab");
    // The search wants 8 matches, yet the finder may return 64, so the ranking chooses from more
    // candidates than it shows.
    EXPECT_EQ(finder->requests.at(0).limit, 64u);
}

TEST_F(FileSearchServiceTests, ResolvesScopesInOrderSkippingMissingOnesAndRemovesRepeats) {
    const auto documents = make("Documents/report.txt");
    const auto nested = make("Documents/deep/report-old.txt");
    // "Documents" is relative and resolves below the home. "/nonexistent" never reaches the
    // finder, so three scopes make two requests.
    preferences.searchScopes = {"Documents", "/nonexistent", "~"};
    finder->answers[home + "/Documents"] = {documents, nested};
    finder->answers[home] = {nested, documents, make("report")};
    // Both "report…" names score alike and then sort as the file manager would.
    EXPECT_EQ(searchPaths("report"), (std::vector<std::string>{home + "/report", nested, documents}));
    ASSERT_EQ(finder->requests.size(), 2u);
    EXPECT_EQ(finder->requests[0].scope, home + "/Documents");
    EXPECT_EQ(finder->requests[1].scope, home);

    preferences.searchScopes = {"/nonexistent"};
    EXPECT_TRUE(searchPaths("report").empty());
}

TEST_F(FileSearchServiceTests, DropsBundlesMissingItemsHiddenPathsPatternsAndIgnoreFiles) {
    writeFile(fs::path(home) / ".gitignore", "*.log\n");
    preferences.ignorePatterns = {"node_modules"};
    // Dropped in turn: an empty path, the bundle folder itself, a missing file, a file in a hidden
    // folder, one below a listed pattern and one named by .gitignore. What lies inside the bundle
    // stays, as does the plain file.
    finder->answers[home] = {
        "",
        home + "/Tool.app",
        home + "/gone.txt",
        make(".config/tool.txt"),
        make("web/node_modules/tool.js"),
        make("tool.log"),
        make("Tool.app/Contents/tool"),
        make("tool.txt"),
    };
    std::vector<bool> skipped;
    finder->onCall = [&](const FileFinderRequest& request, const CancellationToken&) {
        // The finder asks this to avoid walking into folders. The .cache folder does not exist
        // here, so its name alone decides.
        skipped = {request.skipsFolder(home + "/web/node_modules"), request.skipsFolder(home + "/.cache"),
                   request.skipsFolder(home + "/web")};
    };
    EXPECT_EQ(searchPaths("tool"), (std::vector<std::string>{home + "/Tool.app/Contents/tool", home + "/tool.txt"}));
    EXPECT_EQ(skipped, (std::vector<bool>{true, true, false}));

    preferences.includeHiddenFiles = true;
    preferences.useIgnoreFiles = false;
    // The hidden file and the log come back, which makes 2 + 2 = 4; the node_modules pattern still
    // applies.
    EXPECT_EQ(searchPaths("tool").size(), 4u);
}

TEST_F(FileSearchServiceTests, FoldersNamedWithATrailingSlashStayOutWithAllTheyHold) {
    struct Case {
        const char* name;
        const char* gitignore;
        const char* ignore;
        std::vector<std::string> userPatterns;
    };
    const std::vector<Case> cases = {
        {"in .gitignore", "build/\nout/\nlogs/\n", "", {}},
        {"in .ignore", "", "build/\nout/\nlogs/\n", {}},
        {"in Settings", "", "", {"build/", "out/", "logs/"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Both files are written in each round, so an empty string clears the rules that the round
        // before left there.
        writeFile(fs::path(home) / "project/.gitignore", entry.gitignore);
        writeFile(fs::path(home) / "project/.ignore", entry.ignore);
        preferences.ignorePatterns = entry.userPatterns;
        finder->answers[home] = {
            make("project/build/report.txt"), make("project/out/report-2.txt"), make("project/logs/deep/report.log"),
            home + "/project/logs",           make("project/report.md"),        make("project/src/logs")};
        std::vector<bool> skipped;
        finder->onCall = [&](const FileFinderRequest& request, const CancellationToken&) {
            // No pattern names "deep"; it is skipped because it lies below the ignored logs
            // folder.
            skipped = {request.skipsFolder(home + "/project/build"), request.skipsFolder(home + "/project/logs/deep"),
                       request.skipsFolder(home + "/project/src")};
        };
        // A file named like the folder stays: only folders end in "/".
        EXPECT_EQ(searchPaths("report"),
                  (std::vector<std::string>{home + "/project/report.md", home + "/project/src/logs"}));
        EXPECT_EQ(skipped, (std::vector<bool>{true, true, false}));
    }
}

TEST_F(FileSearchServiceTests, AHomeInsideTmpAndHiddenFoldersIsSearchedWithTheDefaultRules) {
    // The path to the home itself runs through "tmp" and a hidden folder. Rules must look only at
    // the part below the home, or everything in it would be dropped.
    home = (root.path() / "x/tmp/.box/home").string();
    fs::create_directories(home);
    preferences = FileSearchPreferenceDefaults::preferences();
    preferences.searchScopes = {"~"};
    finder->answers[home] = {make("Documents/plan.txt"), make("tmp/plan.txt"), make(".local/plan.txt"),
                             make("Projects/cache/plan.txt"), make("plan.tmp")};
    std::vector<bool> skipped;
    finder->onCall = [&](const FileFinderRequest& request, const CancellationToken&) {
        // The default rules cover what tmp holds but not tmp itself, so the finder may enter tmp
        // yet not tmp/old. A file directly in tmp is dropped from the answer afterwards.
        skipped = {request.skipsFolder(home + "/Documents"), request.skipsFolder(home + "/tmp"),
                   request.skipsFolder(home + "/tmp/old")};
    };
    EXPECT_EQ(searchPaths("plan"), (std::vector<std::string>{home + "/Documents/plan.txt"}));
    EXPECT_EQ(skipped, (std::vector<bool>{false, false, true}));
}

TEST_F(FileSearchServiceTests, ScoresExactThenPrefixThenContainedThenShortPathsWithFileManagerOrderOnTies) {
    // The finder also answers names that do not contain the query, which is how the path-length
    // score comes into play. Below the home, "/d/file10" and "/d/file9x" both have 9 characters
    // and tie, while "/q/unrelated" has 12 and comes last.
    finder->answers[home] = {make("d/file10"), make("a/my-notes"),  make("zz/NOTES"), make("Notes.md"),
                             make("d/file9x"), make("q/unrelated"), make("notes")};
    // Exact names (1000), then "Notes.md" (850), then the contained one (650); the rest
    // score by path length, equal lengths in file-manager order ("file9x" < "file10").
    EXPECT_EQ(searchPaths("NOTES"),
              (std::vector<std::string>{home + "/notes", home + "/zz/NOTES", home + "/Notes.md", home + "/a/my-notes",
                                        home + "/d/file9x", home + "/d/file10", home + "/q/unrelated"}));
    EXPECT_EQ(searchPaths("NOTES", 2).size(), 2u);
}

TEST_F(FileSearchServiceTests, AFullFirstScopeLeavesRoomForOneCandidatePerLaterScope) {
    preferences.searchScopes = {"one", "two"};
    // 70 files in each scope are more than the 64 of the first search, and 140 in all are more
    // than the 100 of the second.
    for (int index = 0; index < 70; ++index) {
        finder->answers[home + "/one"].push_back(make("one/item" + std::to_string(index)));
        finder->answers[home + "/two"].push_back(make("two/item" + std::to_string(index)));
    }
    // With a limit as large as the candidate count, every candidate shows.
    EXPECT_EQ(searchPaths("item", 64).size(), 64u);
    const auto all = service().search("item", 100, {});
    EXPECT_EQ(all.size(), 100u);
    auto fromTwo =
        std::count_if(all.begin(), all.end(), [](const FileSearchMatch& match) { return match.parentPath == "~/two"; });
    // The first scope gives all its 70 files, which leaves 100 - 70 = 30 places for the second.
    EXPECT_EQ(fromTwo, 30);
}

TEST_F(FileSearchServiceTests, CancellationDuringTheFinderAnswersNothing) {
    finder->answers[home] = {make("match.txt")};
    CancellationToken token;
    // The lambda holds a copy of the token, and cancelling the copy cancels the search, as copies
    // share their state. The finder still returns its match, so it is the service that must throw
    // the answer away.
    finder->onCall = [token](const FileFinderRequest&, const CancellationToken&) { token.cancel(); };
    EXPECT_TRUE(service().search("match", 8, token).empty());
}

TEST_F(FileSearchServiceTests, DescribesMatchesWithKindNameParentAndExtension) {
    fs::create_directories(fs::path(home) / "Projects/site");
    const auto search = service();
    EXPECT_EQ(search.match(make("Documents/Paper.pdf")),
              (FileSearchMatch{home + "/Documents/Paper.pdf", "Paper.pdf", "~/Documents", "pdf",
                               FileSearchFileKind{"PDF document"}}));
    // A folder has its own kind and an empty extension.
    EXPECT_EQ(search.match(home + "/Projects/site"),
              (FileSearchMatch{home + "/Projects/site", "site", "~/Projects", "", FileSearchFolderKind{}}));
    // A leading dot marks a hidden file and starts no extension.
    EXPECT_EQ(search.match(make(".bashrc")).pathExtension, "");
    // A path that does not exist is still described, as a file without a type description. Only
    // the last suffix counts as its extension.
    EXPECT_EQ(search.match("/elsewhere/missing.tar.gz"), (FileSearchMatch{"/elsewhere/missing.tar.gz", "missing.tar.gz",
                                                                          "/elsewhere", "gz", FileSearchFileKind{}}));
    // This folder's path begins with the same characters as the home but lies beside it, so it
    // must not be shortened to "~".
    EXPECT_EQ(search.match(home + "x/file").parentPath, home + "x");
}
