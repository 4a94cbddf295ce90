/*
 * Checks how file search decides which paths to leave out, from matching a single name up to
 * reading ignore files from disk. The wildcard, list and preference tests work on plain strings.
 * The scope filter tests go through dropped(), which builds a fresh policy, memo and pattern list
 * for each call, so no table row can affect the next. The ignore-file and cache tests write real
 * files under a temporary directory, and there the order of calls matters: later assertions look
 * at what earlier lookups left in the memo or the cache.
 */
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchIgnorePolicy.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "FileSearchFeature/FileSearchScopeFilter.hpp"
#include "FileSearchFeature/WildcardPattern.hpp"

#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::writeFile;

namespace {

// Each policy gets a new cache of its own, so patterns read in one test can't answer a lookup in
// another.
FileSearchIgnorePolicy policyAt(const std::string& home) {
    return FileSearchIgnorePolicy(home, std::make_shared<FileSearchIgnoreFilePatternCache>());
}

} // namespace

TEST(WildcardPatternTests, MatchesOneNameAsGitDoesWithLettersInAnyCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"*.tmp", "notes.TMP", true}, {"*.tmp", "notes.tmp.txt", false},
        {"*", ".hidden", true},       {"?", "é", true},
        {"??", "é", false},           {"[Cc]ache", "CACHE", true},
        {"[!a-c]x", "dx", true},      {"[!a-c]x", "bx", false},
        {"[^a-c]x", "bx", false},     {"[]]", "]", true},
        {"[a-c-e]", "-", true},       {"[a-c-e]", "d", false},
        {"[a-]", "-", true},          {"[[:digit:]x]", "7", true},
        {"[[:digit:]x]", "x", true},  {"[[:alpha:]]", "Q", true},
        {"[[:upper:]]", "q", true},   {"[[:space:]]", " ", true},
        {"[[:xdigit:]]", "g", false}, {"[[:bogus:]]", "b", false}, // an unknown class: git refuses the pattern
        {"[:x]", ":", true},                                       // no class without ":]"
        {"[a-", "[a-", false},                                     // a set left open: git refuses the pattern
        {"back\\", "back\\", false},                               // a lone trailing backslash too
        {"\\*", "*", true},           {"\\*", "a", false},
        {"\\#x", "#x", true},         {"Straße*", "STRASSE", false},
        {"ÄRGER", "ärger", true},     {"a*b*c", "axbxxc", true},
        {"a*b*c", "axbx", false},     {"", "", true},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(WildcardPattern(entry.pattern).matches(std::string_view(entry.name)), entry.matches)
            << entry.pattern << " against " << entry.name;
    }
}

TEST(WildcardPatternTests, CutsPathPatternsAtSlashesOutsideSets) {
    struct Case {
        const char* pattern;
        std::vector<std::u32string> components;
    };
    // Components come back in lower case, so "B" is expected as "b". An escaped slash still cuts
    // and loses its backslash, while "\*" keeps its backslash so that the star stays literal when
    // the component is matched later. A slash inside "[/a]" doesn't cut, but the unclosed "[" in
    // "[/x" shields nothing.
    const std::vector<Case> cases = {
        {"a/B/c", {U"a", U"b", U"c"}}, {"**/x", {U"**", U"x"}},       {"x[/a]y/z", {U"x[/a]y", U"z"}},
        {"a\\/b", {U"a", U"b"}},       {"a\\*b/c", {U"a\\*b", U"c"}}, {"[/x", {U"[", U"x"}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(WildcardPattern::components(entry.pattern), entry.components) << entry.pattern;
    }
}

TEST(IgnorePatternListTests, ReadsIgnoreFilesLineByLineAsGitDoes) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        std::size_t patterns;
    };
    // The byte order mark is a literal of its own because a hex escape takes in as many hex digits
    // as follow, and the "a" would become part of "\xBF". The mark is dropped, and "\r" goes only
    // at the end of a line: "a\rb" keeps it. A closing newline adds no further line, so "a\rb\n\n"
    // gives two. Of the six lines in the fourth row only "x" makes a pattern, as the others are a
    // comment, blanks, or have nothing left after "!" and "/".
    const std::vector<Case> cases = {
        {"a\nb", {"a", "b"}, 2},
        {"\xEF\xBB\xBF"
         "a\r\nb\r",
         {"a", "b"},
         2},
        {"a\rb\n\n", {"a\rb", ""}, 1},
        {"#comment\n   \n/\n!\n!/\nx", {"#comment", "   ", "/", "!", "!/", "x"}, 1},
        {"", {}, 0},
    };
    for (const auto& entry : cases) {
        const auto lines = IgnorePatternList::ignoreFileLines(entry.text);
        EXPECT_EQ(lines, entry.lines) << entry.text;
        EXPECT_EQ(IgnorePatternList::fromIgnoreFileLines(lines).size(), entry.patterns) << entry.text;
    }
}

namespace {

// Whether the search drops `path`, found below `scope`, with only the user's patterns
// or only the hidden test in play.
bool dropped(const std::string& path, const std::string& scope, const std::vector<std::string>& patterns,
             bool includeHiddenFiles, bool isFolder = false) {
    // The home stays /home/al whatever the scope, so rows that search elsewhere, such as
    // /opt/tmp/data, run with a scope outside the home.
    const auto policy = policyAt("/home/al");
    FileSearchIgnorePolicy::Memo memo;
    // The values go in by position, so swapping two of the boolean fields would still compile and
    // quietly change what every table row tests.
    FileSearchPreferences preferences{true, {scope}, patterns, includeHiddenFiles, false};
    // The filter gets the parsed list apart from the preferences; both must come from the same
    // patterns or the two would disagree.
    const auto list = IgnorePatternList::userPatterns(patterns);
    // The filter is a temporary that ends with this statement, so the policy, list, preferences
    // and memo it was given all outlive it.
    return FileSearchScopeFilter(policy, scope, list, preferences, memo).drops(path, isFolder);
}

} // namespace

TEST(FileSearchScopeFilterTests, PatternTableOverDefaultAndUserPatterns) {
    const auto defaults = FileSearchPreferenceDefaults::ignorePatterns();
    struct Case {
        const char* path;
        bool isFolder;
        bool ignored;
    };
    // A folder such as /home/al/tmp or /home/al/.cache is itself kept while the files below it are
    // dropped. /home/al/build.tmp/inside.txt goes because of its parent's name, although its own
    // name matches nothing.
    const std::vector<Case> cases = {
        {"/home/al/project/node_modules/pkg/index.js", false, true},
        {"/home/al/notes.tmp", false, true},
        {"/home/al/build.tmp/inside.txt", false, true},
        {"/home/al/tmp", true, false},
        {"/home/al/tmp/file", false, true},
        {"/home/al/.cache/x", false, true},
        {"/home/al/.cache", true, false},
        {"/home/al/Caches/x", false, true},
        {"/home/al/.local/share/Trash/files/report.pdf", false, true},
        {"/home/al/.local/share/app/data.db", false, true},
        {"/home/al/.config/app/settings.ini", false, true},
        {"/home/al/.local/bin/tool", false, false},
        {"/home/al/Library/Application Support/App/data", false, false},
        {"/home/al/Documents/report.pdf", false, false},
    };
    for (const auto& entry : cases) {
        // Hidden files are included here, so .cache/x and the .local rows can be dropped only by a
        // pattern, not for their leading dot.
        EXPECT_EQ(dropped(entry.path, "/home/al", defaults, true, entry.isFolder), entry.ignored) << entry.path;
    }

    const std::vector<std::string> user{"  Documents/*.pdf  ", "   ", "/home/al/src/*", "logs/"};
    EXPECT_TRUE(dropped("/home/al/Documents/report.PDF", "/home/al", user, true));
    EXPECT_FALSE(dropped("/home/al/Documents/2024/report.pdf", "/home/al", user, true));
    EXPECT_TRUE(dropped("/home/al/src/main.cpp", "/home/al", user, true));
    // "/home/al" is the start of "/home/alice" as text only; an absolute pattern must match whole
    // path components.
    EXPECT_FALSE(dropped("/home/alice/src/main.cpp", "/home/alice", user, true));
    EXPECT_FALSE(dropped("/home/al/Music/song.mp3", "/home/al", user, true));
    // "logs/" matches folders only: the same path is dropped as a folder and kept as a file, yet a
    // file inside such a folder goes with it.
    EXPECT_TRUE(dropped("/home/al/web/logs", "/home/al", user, true, true));
    EXPECT_FALSE(dropped("/home/al/web/logs", "/home/al", user, true, false));
    EXPECT_TRUE(dropped("/home/al/web/logs/today.txt", "/home/al", user, true));
    // The root is the one scope here that itself ends in a slash, so it can't be joined or cut off
    // like the others.
    EXPECT_FALSE(dropped("/anything", "/", {}, true));
}

TEST(FileSearchScopeFilterTests, FoldersHoldingTheScopeNeverDropWhatLiesBelowIt) {
    // A home inside folders named tmp, temp, Caches and a hidden one, as on shared machines.
    const std::string home = "/var/tmp/x/temp/Caches/.box/home";
    auto patterns = FileSearchPreferenceDefaults::ignorePatterns();
    patterns.push_back("/var/tmp/x/temp/Caches/.box/home/Private/*");
    struct Case {
        std::string path;
        std::string scope;
        bool hidden;  // dropped as hidden, without patterns
        bool ignored; // dropped by the patterns, hidden files included
        bool pruned;  // the walk would not enter it, were it a folder
    };
    // The same folder counts or not depending on the scope: searched from home, Projects/cache
    // drops the report inside it, but with Projects/cache as the scope its notes.txt stays. A tmp
    // below that scope counts again.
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
        EXPECT_EQ(dropped(entry.path, entry.scope, {}, false), entry.hidden) << entry.path;
        EXPECT_EQ(dropped(entry.path, entry.scope, patterns, true), entry.ignored) << entry.path;
        // Both tests run together on the path taken as a folder, so a row is pruned when either of
        // the other columns is true: .notes/report.txt is hidden, matches no pattern, and is still
        // pruned.
        EXPECT_EQ(dropped(entry.path, entry.scope, patterns, false, true), entry.pruned) << entry.path;
    }
}

TEST(FileSearchIgnorePolicyTests, IgnoreFilesApplyFromTheNearestFolderUpToHomeOnly) {
    kestrovane::test::TemporaryDirectory root;
    const auto home = root.path() / "home";
    writeFile(home / ".gitignore", "# comment\n\n   \n*.log\n!keep.log\nbuild/\n");
    writeFile(home / "project/.ignore", "Generated\nsecret/*.key\n");
    // An ignore file that isn't UTF-8 must not disturb its neighbours: the project rows still
    // expect .ignore and the home's .gitignore to apply.
    writeFile(home / "project/.rayignore", "\xff\xfe not utf8\n");
    writeFile(home / "project/src/app.log", "");
    writeFile(home / "project/keep.log", "");
    writeFile(home / "project/build/out.o", "");
    writeFile(home / "project/src/generated/code.cpp", "");
    writeFile(home / "project/secret/id.key", "");
    writeFile(home / "project/main.cpp", "");
    writeFile(home / "elsewhere/generated/code.cpp", "");
    // All three files sit in one folder to fix their precedence. notes.txt first matches "*.txt"
    // and is then brought back by "!notes.txt", because .ignore ranks after .gitignore.
    writeFile(home / "layered/.gitignore", "*.txt\n");
    writeFile(home / "layered/.ignore", "!notes.txt\n");
    writeFile(home / "layered/.rayignore", "!todo.txt\ndraft.txt\n");
    // This "*" would ignore everything beside it, but the folder lies outside the home, so it must
    // have no effect.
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
        {home / "project/keep.log", false}, // "!" re-includes
        {home / "project/build/out.o", true},
        {home / "project/src/generated/code.cpp", true},
        {home / "project/secret/id.key", true},
        {home / "project/main.cpp", false},
        {home / "elsewhere/generated/code.cpp", false},
        {home / "layered/report.txt", true},
        {home / "layered/notes.txt", false}, // ".ignore" overrides ".gitignore"
        {home / "layered/todo.txt", false},  // ".rayignore" overrides both
        {home / "layered/draft.txt", true},
        {root.path() / "outside/file.txt", false},
        {root.path() / "homeless/x.log", false}, // "/…/home" is no parent of "/…/homeless"
    };
    // One memo serves every lookup because the assertions after the loop inspect the folder
    // entries it has gathered.
    FileSearchIgnorePolicy::Memo memo;
    for (const auto& entry : cases) {
        EXPECT_EQ(policy.isIgnoredByIgnoreFiles(entry.path.string(), false, memo), entry.ignored) << entry.path;
    }
    EXPECT_TRUE(policy.isIgnoredByIgnoreFiles((home / "project/build").string(), true, memo));
    EXPECT_FALSE(policy.isIgnoredByIgnoreFiles(home.string(), true, memo));
    EXPECT_TRUE(memo.contains((home / "project/src").string()));
    // An ignored folder's own files are never read: nothing below it comes back.
    EXPECT_FALSE(memo.at((home / "project/build").string()).rules);
}

TEST(FileSearchScopeFilterTests, PrunesFoldersTheRulesDropWithAllTheyHold) {
    const std::vector<std::string> patterns{"node_modules", "**/tmp/**", "*/build", "/home/al/Archive*"};
    EXPECT_TRUE(dropped("/home/al/web/node_modules", "/home/al", patterns, true, true));
    EXPECT_TRUE(dropped("/home/al/tmp/sub", "/home/al", patterns, true, true));
    EXPECT_FALSE(dropped("/home/al/tmp", "/home/al", patterns, true, true));
    EXPECT_TRUE(dropped("/home/al/src/build", "/home/al", patterns, true, true));
    EXPECT_FALSE(dropped("/home/al/src/deep/build", "/home/al", patterns, true, true));
    EXPECT_TRUE(dropped("/home/al/Archive2020", "/home/al", patterns, true, true));
    // No pattern names .git, so only the hidden-files flag decides between this result and the
    // next.
    EXPECT_TRUE(dropped("/home/al/.git", "/home/al", patterns, false, true));
    EXPECT_FALSE(dropped("/home/al/.git", "/home/al", patterns, true, true));
}

TEST(FileSearchIgnoreFilePatternCacheTests, RereadsChangedFoldersAndEvictsTheLeastRecentlyUsed) {
    kestrovane::test::TemporaryDirectory root;
    const auto folder = root.path() / "a";
    fs::create_directories(folder);
    // Room for three folders, so the fourth one looked up below forces an eviction.
    FileSearchIgnoreFilePatternCache cache({".gitignore", ".ignore", ".rayignore"}, 3);

    // A folder without ignore files yields an empty list, not null. That answer must not stick
    // once a file appears.
    EXPECT_TRUE(cache.patterns(folder.string())->empty());
    writeFile(folder / ".ignore", "one\n");
    EXPECT_EQ(cache.patterns(folder.string())->size(), 1u);
    // Rewriting the file leaves the folder's set of names as it was, so the cache has to notice
    // the change in the file itself.
    writeFile(folder / ".ignore", "one\ntwo\n");
    EXPECT_EQ(cache.patterns(folder.string())->size(), 2u);

    for (const char* name : {"b", "c"}) {
        fs::create_directories(root.path() / name);
        (void)cache.patterns((root.path() / name).string());
    }
    (void)cache.patterns(folder.string()); // a hit refreshes "a"
    fs::create_directories(root.path() / "d");
    (void)cache.patterns((root.path() / "d").string());
    // The lookups ran a, b, c, a, d. When d arrived, b had gone unused the longest and had to
    // leave; without the second lookup of a, it would have been a. holds() is asked because
    // patterns() would simply read an evicted folder again.
    EXPECT_EQ(cache.entryCount(), 3u);
    EXPECT_TRUE(cache.holds(folder.string()));
    EXPECT_FALSE(cache.holds((root.path() / "b").string()));
    EXPECT_TRUE(cache.holds((root.path() / "d").string()));
}

TEST(FileSearchPreferenceListTests, ReadsListsTrimmedWithoutBlanksOrExactRepeats) {
    EXPECT_EQ(FileSearchPreferenceList::read("  ~  \n\n/Applications\r\n~"),
              (std::vector<std::string>{"~", "/Applications"}));
    // The Unicode line separator and next-line characters split entries as well. Repeats are
    // compared exactly, so "*.TMP" stays beside "*.tmp" while the second "*.tmp" goes.
    EXPECT_EQ(FileSearchPreferenceList::read("*.tmp\u2028*.TMP\u0085*.tmp"),
              (std::vector<std::string>{"*.tmp", "*.TMP"}));
    EXPECT_TRUE(FileSearchPreferenceList::read("").empty());
    EXPECT_EQ(FileSearchPreferenceList::joined({"a", "b"}), "a\nb");
    EXPECT_EQ(FileSearchPreferenceList::joined({}), "");
    const auto& defaults = FileSearchPreferenceDefaults::preferences();
    // The round trip holds only while the default patterns contain no blanks, outer spaces or
    // repeats, since read() would remove them.
    EXPECT_EQ(FileSearchPreferenceList::read(FileSearchPreferenceList::joined(defaults.ignorePatterns)),
              defaults.ignorePatterns);
}
