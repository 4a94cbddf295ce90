#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "FileSearchFeature/WildcardPattern.hpp"

#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::writeFile;

namespace {

FileSearchIgnorePolicy policyAt(const std::string& home) {
    return FileSearchIgnorePolicy(home, std::make_shared<FileSearchIgnoreFilePatternCache>());
}

} // namespace

TEST(WildcardPatternTests, MatchesWholeStringsAsTheShellMatcherDoesWithCaseFolding) {
    struct Case {
        const char* pattern;
        const char* candidate;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"*.tmp", "notes.TMP", true},
        {"*.tmp", "notes.tmp.txt", false},
        {"*", "/a/.hidden/b", true},
        {"**/tmp/**", "/home/a/tmp/x", true},
        {"**/tmp/**", "/home/a/tmp", false},
        {"?", "é", true},
        {"??", "é", false},
        {"[Cc]ache", "CACHE", true},
        {"[!a-c]x", "dx", true},
        {"[!a-c]x", "bx", false},
        {"[]]", "]", true},
        {"[a-", "[a-", true},
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"Straße*", "STRASSE", false},
        {"ÄRGER", "ärger", true},
        {"a*b*c", "a/b/xc", true},
        {"a*b*c", "a/b/x", false},
        {"", "", true},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(WildcardPattern(entry.pattern).matches(entry.candidate), entry.matches)
            << entry.pattern << " against " << entry.candidate;
    }
}

TEST(FileSearchIgnorePolicyTests, PatternTableOverDefaultAndUserPatterns) {
    const auto policy = policyAt("/home/al");
    const IgnorePatternList defaults(FileSearchPreferenceDefaults::ignorePatterns());
    struct Case {
        const char* path;
        bool ignored;
    };
    const std::vector<Case> cases = {
        {"/home/al/project/node_modules/pkg/index.js", true},
        {"/home/al/notes.tmp", true},
        {"/home/al/build.tmp/inside.txt", true},
        {"/home/al/tmp", false},
        {"/home/al/tmp/file", true},
        {"/home/al/.cache/x", true},
        {"/home/al/.cache", false},
        {"/home/al/Caches/x", true},
        {"/home/al/.local/share/Trash/files/report.pdf", true},
        {"/home/al/.local/share/app/data.db", true},
        {"/home/al/.config/app/settings.ini", true},
        {"/home/al/.local/bin/tool", false},
        {"/home/al/Library/Application Support/App/data", false},
        {"/home/al/Documents/report.pdf", false},
        {"~/tmp/y", true},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(policy.matches(entry.path, "/home/al", defaults), entry.ignored) << entry.path;
    }

    const IgnorePatternList user({"  Documents/*.pdf  ", "   ", "/home/al/src/*"});
    EXPECT_TRUE(policy.matches("/home/al/Documents/report.PDF", "/home/al", user));
    EXPECT_TRUE(policy.matches("/home/al/src/main.cpp", "/home/al", user));
    EXPECT_FALSE(policy.matches("/home/alice/src/main.cpp", "/home/alice", user));
    EXPECT_FALSE(policy.matches("/home/al/Music/song.mp3", "/home/al", user));
    EXPECT_FALSE(policy.matches("/anything", "/", IgnorePatternList(std::vector<std::string>{})));
}

TEST(FileSearchIgnorePolicyTests, HiddenComponentsAndRelativePathsGoByComponents) {
    EXPECT_TRUE(FileSearchIgnorePolicy::containsHiddenComponent("/home/al/.config/app/file", "/home/al"));
    EXPECT_TRUE(FileSearchIgnorePolicy::containsHiddenComponent("/home/al/.profile", "/home/al"));
    EXPECT_FALSE(FileSearchIgnorePolicy::containsHiddenComponent("/home/al/file.txt", "/home/al"));
    EXPECT_EQ(FileSearchIgnorePolicy::relativePath("/home/al/a/../b/c.txt", "/home/al/"), "b/c.txt");
    EXPECT_EQ(FileSearchIgnorePolicy::relativePath("/home/alice/c.txt", "/home/al"), "/home/alice/c.txt");
    EXPECT_EQ(FileSearchIgnorePolicy::relativePath("/home/al", "/home/al"), "");
}

TEST(FileSearchIgnorePolicyTests, FoldersHoldingTheScopeNeverDropWhatLiesBelowIt) {
    // A home inside folders named tmp, temp, Caches and a hidden one, as on shared machines.
    const std::string home = "/var/tmp/x/temp/Caches/.box/home";
    const auto policy = policyAt(home);
    auto patterns = FileSearchPreferenceDefaults::ignorePatterns();
    patterns.push_back("/var/tmp/x/temp/Caches/.box/home/Private/*");
    const IgnorePatternList list(patterns);
    struct Case {
        std::string path;
        std::string scope;
        bool hidden;
        bool ignored;
        bool pruned; // the walk would not enter it, were it a folder
    };
    const std::vector<Case> cases = {
        {home + "/Documents/report.txt", home, false, false, false},
        {home + "/tmp", home, false, false, false},
        {home + "/tmp/report.txt", home, false, true, true},
        {home + "/Projects/cache/report.txt", home, false, true, true},
        {home + "/.notes/report.txt", home, true, false, true},
        {home + "/notes.temp", home, false, true, true},
        {home + "/.local/share/app/data", home, true, true, true},
        {home + "/Private/diary.txt", home, false, true, true},
        {home + "/Projects/cache/notes.txt", home + "/Projects/cache", false, false, false},
        {home + "/Projects/cache/tmp/notes.txt", home + "/Projects/cache", false, true, true},
        {"/opt/tmp/data/report.txt", "/opt/tmp/data", false, false, false},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(FileSearchIgnorePolicy::containsHiddenComponent(entry.path, entry.scope), entry.hidden) << entry.path;
        EXPECT_EQ(policy.matches(entry.path, entry.scope, list), entry.ignored) << entry.path;
        EXPECT_EQ(policy.dropsEverythingBelow(entry.path, entry.scope, list, false), entry.pruned) << entry.path;
    }
}

TEST(FileSearchIgnorePolicyTests, IgnoreFilesApplyFromTheNearestFolderUpToHomeOnly) {
    kestrovane::test::TemporaryDirectory root;
    const auto home = root.path() / "home";
    writeFile(home / ".gitignore", "# comment\n\n   \n*.log\n!keep.log\nbuild/\n");
    writeFile(home / "project/.ignore", "Generated\nsecret/*.key\n");
    writeFile(home / "project/.rayignore", "\xff\xfe not utf8\n");
    writeFile(home / "project/src/app.log", "");
    writeFile(home / "project/keep.log", "");
    writeFile(home / "project/build/out.o", "");
    writeFile(home / "project/src/generated/code.cpp", "");
    writeFile(home / "project/secret/id.key", "");
    writeFile(home / "project/main.cpp", "");
    writeFile(home / "elsewhere/generated/code.cpp", "");
    writeFile(root.path() / "outside/.gitignore", "*\n");
    writeFile(root.path() / "outside/file.txt", "");
    writeFile(root.path() / "homeless/x.log", "");

    const auto policy = policyAt(home.string());
    struct Case {
        fs::path path;
        bool ignored;
    };
    const std::vector<Case> cases = {
        {home / "project/src/app.log", true},
        {home / "project/keep.log", true},     // "!" re-includes nothing
        {home / "project/build/out.o", false}, // "build/" never meets a path without the trailing "/"
        {home / "project/src/generated/code.cpp", true},
        {home / "project/secret/id.key", true},
        {home / "project/main.cpp", false},
        {home / "elsewhere/generated/code.cpp", false},
        {root.path() / "outside/file.txt", false},
        {root.path() / "homeless/x.log", false}, // "/…/home" is no parent of "/…/homeless"
    };
    FileSearchIgnorePolicy::Memo memo;
    for (const auto& entry : cases) {
        EXPECT_EQ(policy.isIgnoredByIgnoreFiles(entry.path.string(), memo), entry.ignored) << entry.path;
    }
    EXPECT_TRUE(memo.contains((home / "project/src").string()));
}

TEST(FileSearchIgnorePolicyTests, PrunesOnlyFoldersWhoseWholeContentIsCertainlyDropped) {
    const auto policy = policyAt("/home/al");
    const IgnorePatternList patterns({"node_modules", "**/tmp/**", "*/build", "/home/al/Archive*"});
    EXPECT_TRUE(policy.dropsEverythingBelow("/home/al/web/node_modules", "/home/al", patterns, true));
    EXPECT_TRUE(policy.dropsEverythingBelow("/home/al/tmp/sub", "/home/al", patterns, true));
    EXPECT_FALSE(policy.dropsEverythingBelow("/home/al/tmp", "/home/al", patterns, true));
    EXPECT_FALSE(policy.dropsEverythingBelow("/home/al/src/build", "/home/al", patterns, true));
    EXPECT_TRUE(policy.dropsEverythingBelow("/home/al/Archive2020", "/home/al", patterns, true));
    EXPECT_TRUE(policy.dropsEverythingBelow("/home/al/.git", "/home/al", patterns, false));
    EXPECT_FALSE(policy.dropsEverythingBelow("/home/al/.git", "/home/al", patterns, true));
}

TEST(FileSearchIgnoreFilePatternCacheTests, RereadsChangedFoldersAndEvictsTheLeastRecentlyUsed) {
    kestrovane::test::TemporaryDirectory root;
    const auto folder = root.path() / "a";
    fs::create_directories(folder);
    FileSearchIgnoreFilePatternCache cache({".gitignore", ".ignore", ".rayignore"}, 3);

    EXPECT_TRUE(cache.patterns(folder.string())->empty());
    writeFile(folder / ".ignore", "one\n");
    EXPECT_EQ(cache.patterns(folder.string())->entries().size(), 1u);
    writeFile(folder / ".ignore", "one\ntwo\n");
    EXPECT_EQ(cache.patterns(folder.string())->entries().size(), 2u);

    for (const char* name : {"b", "c"}) {
        fs::create_directories(root.path() / name);
        (void)cache.patterns((root.path() / name).string());
    }
    (void)cache.patterns(folder.string()); // a hit refreshes "a"
    fs::create_directories(root.path() / "d");
    (void)cache.patterns((root.path() / "d").string());
    EXPECT_EQ(cache.entryCount(), 3u);
    EXPECT_TRUE(cache.holds(folder.string()));
    EXPECT_FALSE(cache.holds((root.path() / "b").string()));
    EXPECT_TRUE(cache.holds((root.path() / "d").string()));
}

TEST(FileSearchPreferenceListTests, ReadsListsTrimmedWithoutBlanksOrExactRepeats) {
    EXPECT_EQ(FileSearchPreferenceList::read("  ~  \n\n/Applications\r\n~"),
              (std::vector<std::string>{"~", "/Applications"}));
    EXPECT_EQ(FileSearchPreferenceList::read("*.tmp\u2028*.TMP\u0085*.tmp"),
              (std::vector<std::string>{"*.tmp", "*.TMP"}));
    EXPECT_TRUE(FileSearchPreferenceList::read("").empty());
    EXPECT_EQ(FileSearchPreferenceList::joined({"a", "b"}), "a\nb");
    EXPECT_EQ(FileSearchPreferenceList::joined({}), "");
    const auto& defaults = FileSearchPreferenceDefaults::preferences();
    EXPECT_EQ(FileSearchPreferenceList::read(FileSearchPreferenceList::joined(defaults.ignorePatterns)),
              defaults.ignorePatterns);
}
