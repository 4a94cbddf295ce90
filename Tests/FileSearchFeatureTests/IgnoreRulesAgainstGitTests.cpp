// The file search's ignore rules against git's own reading of the same tree: each case
// builds a real tree and a real repository, asks `git check-ignore` about every path in
// it, and asks the search's filter the same.
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "FileSearchFeature/FileSearchScopeFilter.hpp"

#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace kestrovane;
namespace fs = std::filesystem;
using kestrovane::test::writeFile;

namespace {

// One tree and the answer expected of both git and the search. The expected set is written out
// rather than taken from git, so a failure shows which of the two departs from it. An ignored
// folder is listed together with every path below it, since both sides are asked about each path
// separately.
struct Case {
    const char* name;
    // Files with their contents; a path that ends in "/" is an empty folder.
    std::vector<std::pair<std::string, std::string>> files;
    // What the user lists in Settings; git reads it as its global ignore file.
    std::vector<std::string> userPatterns;
    // The paths git ignores, which the search leaves out too.
    std::set<std::string> ignored;
    // Symbolic links, from link to target.
    std::vector<std::pair<std::string, std::string>> links = {};
};

std::vector<Case> cases() {
    return {
        {"a trailing slash ignores a folder and all it holds, never a file of that name",
         {{".gitignore", "build/\nout/\nlogs/\n"},
          {"build/app.o", ""},
          {"build/sub/deep.o", ""},
          {"out/report.txt", ""},
          {"src/logs/today.log", ""},
          {"src/build", ""},
          {"src/main.cpp", ""},
          {"notes/output.txt", ""}},
         {},
         {"build", "build/app.o", "build/sub", "build/sub/deep.o", "out", "out/report.txt", "src/logs",
          "src/logs/today.log"}},
        {"a slash at the start or in the middle anchors to the ignore file's folder; * stays in one folder",
         {{".gitignore", "/todo.txt\ndocs/*.md\n"},
          {"sub/.gitignore", "/local.cfg\n"},
          {"todo.txt", ""},
          {"docs/todo.txt", ""},
          {"docs/a.md", ""},
          {"docs/deep/b.md", ""},
          {"other/docs/c.md", ""},
          {"sub/local.cfg", ""},
          {"sub/deeper/local.cfg", ""}},
         {},
         {"todo.txt", "docs/a.md", "sub/local.cfg"}},
        {"** stands for any number of folders, at the end for everything inside",
         {{".gitignore", "**/cache\nassets/**\na/**/z.txt\n"},
          {"cache/x", ""},
          {"src/cache/y", ""},
          {"assets/img.png", ""},
          {"assets/sub/icon.png", ""},
          {"a/z.txt", ""},
          {"a/b/c/z.txt", ""},
          {"b/z.txt", ""}},
         {},
         {"cache", "cache/x", "src/cache", "src/cache/y", "assets/img.png", "assets/sub", "assets/sub/icon.png",
          "a/z.txt", "a/b/c/z.txt"}},
        {"! re-includes, except below an ignored folder",
         {{".gitignore", "*.log\n!keep.log\nlogs/\n!logs/important.log\n"},
          {"debug.log", ""},
          {"keep.log", ""},
          {"src/keep.log", ""},
          {"logs/important.log", ""},
          {"logs/x.txt", ""}},
         {},
         {"debug.log", "logs", "logs/important.log", "logs/x.txt"}},
        {"the nearest ignore file that names a path decides",
         {{".gitignore", "*.cfg\ngenerated/\n"},
          {"sub/.gitignore", "!local.cfg\n"},
          {"a.cfg", ""},
          {"sub/local.cfg", ""},
          {"sub/other.cfg", ""},
          {"sub/deep/local.cfg", ""},
          {"sub/generated/.gitignore", "!*\n"},
          {"sub/generated/code.c", ""}},
         {},
         {"a.cfg", "sub/other.cfg", "sub/generated", "sub/generated/.gitignore", "sub/generated/code.c"}},
        {"comments, escapes, spaces and line ends",
         {{".gitignore", "#comment\n\\#hash\n\\!bang\ntrail   \nspace\\ \n lead\ncrlf.txt\r\n\n   \nlast"},
          {"#comment", ""},
          {"#hash", ""},
          {"!bang", ""},
          {"trail", ""},
          {"space ", ""},
          {"space", ""},
          {" lead", ""},
          {"lead", ""},
          {"crlf.txt", ""},
          {"last", ""}},
         {},
         {"#hash", "!bang", "trail", "space ", " lead", "crlf.txt", "last"}},
        {"sets, classes and letters in any case",
         {{".gitignore", "[Tt]emp*\nv[[:digit:]]\n[!a]x\n*.LOG\nBuild/\n[unclosed\nback\\\n"},
          {"Temp1", ""},
          {"temporary", ""},
          {"v1", ""},
          {"va", ""},
          {"bx", ""},
          {"ax", ""},
          {"run.log", ""},
          {"build/x.o", ""},
          {"[unclosed", ""},
          {"back\\", ""}},
         {},
         {"Temp1", "temporary", "v1", "bx", "run.log", "build", "build/x.o"}},
        {"a folder's own ignore file meets only what it holds; a link to a folder is no folder",
         {{"sub/.gitignore", "*\n"}, {"sub/a.txt", ""}, {".gitignore", "linked/\n"}, {"real/f.txt", ""}},
         {},
         {"sub/.gitignore", "sub/a.txt"},
         {{"linked", "real"}}},
        {"the user's patterns read as a global ignore file rooted at the folder searched",
         {{"logs/a.txt", ""},
          {"src/logs/b.txt", ""},
          {"logs.txt", ""},
          {"x.tmp", ""},
          {"keep.tmp", ""},
          {"web/node_modules/p/index.js", ""},
          {"tmp/t.txt", ""},
          {"Documents/r.pdf", ""},
          {"Documents/old/r.pdf", ""}},
         {"logs/", "*.tmp", "node_modules", "**/tmp/**", "Documents/*.pdf", "!keep.tmp"},
         {"logs", "logs/a.txt", "src/logs", "src/logs/b.txt", "x.tmp", "web/node_modules", "web/node_modules/p",
          "web/node_modules/p/index.js", "tmp/t.txt", "Documents/r.pdf"}},
        {"the default patterns",
         {{".cache/thumbnails/x.png", ""},
          {".local/share/app/data.db", ""},
          {".local/bin/tool", ""},
          {".config/app/settings.ini", ""},
          {"Projects/Caches/x", ""},
          {"Projects/cache/", ""},
          {"notes.temp", ""},
          {"old.tmp/inside.txt", ""},
          {"Documents/report.pdf", ""}},
         FileSearchPreferenceDefaults::ignorePatterns(),
         {".cache/thumbnails", ".cache/thumbnails/x.png", ".local/share/app", ".local/share/app/data.db", ".config/app",
          ".config/app/settings.ini", "Projects/Caches/x", "notes.temp", "old.tmp", "old.tmp/inside.txt"}},
    };
}

// Every path below `root` but the repository's own, relative to it, parents first.
std::vector<std::string> everyPath(const fs::path& root) {
    std::vector<std::string> found;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->path().filename() == ".git") {
            // Skipping the entry alone would still let the iterator descend into the repository's
            // folder on its next step.
            entry.disable_recursion_pending();
            continue;
        }
        found.push_back(fs::relative(entry->path(), root).string());
    }
    // A folder's path is a prefix of the paths below it and so sorts before them, whatever order
    // the file system listed them in.
    std::sort(found.begin(), found.end());
    return found;
}

// Single quotes keep spaces and other special characters literal for the shell. The path must not
// contain a single quote itself.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// What `git check-ignore` says of each path, letters in any case as the search has them.
std::set<std::string> ignoredByGit(const fs::path& work, const fs::path& repository,
                                   const std::vector<std::string>& paths,
                                   const std::vector<std::string>& userPatterns) {
    std::string excludes;
    for (const auto& pattern : userPatterns) {
        excludes += pattern + "\n";
    }
    // This file and the two below go into `work`, beside the repository and not inside it, so they
    // never become part of the tree under test.
    writeFile(work / "excludes", excludes);
    std::string list;
    for (const auto& path : paths) {
        // Names end in a NUL to suit the -z option. With it git also prints names as they are,
        // where it would otherwise quote one like "back\".
        list += path + '\0';
    }
    writeFile(work / "paths", list);
    // The tree becomes a repository first, as check-ignore needs one. The system-wide
    // configuration is switched off and the exclude file is set explicitly, so the machine's own
    // global ignore file does not take part. Nothing is added to the index, and --no-index keeps
    // git from consulting it.
    const auto git = "cd " + quoted(repository) +
                     " && GIT_CONFIG_NOSYSTEM=1 git init -q && GIT_CONFIG_NOSYSTEM=1 git -c core.ignorecase=true -c "
                     "core.excludesFile=" +
                     quoted(work / "excludes") + " check-ignore --no-index -z --stdin < " + quoted(work / "paths") +
                     " > " + quoted(work / "ignored");
    // The result is a wait status rather than an exit code, which is why the check below unpacks
    // it with macros.
    const int status = std::system(git.c_str());
    // 1 says that nothing is ignored.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << git;
    std::set<std::string> ignored;
    const auto answer = kestrovane::test::readFile(work / "ignored").value_or("");
    // Cuts the answer at its NULs. For "a\0b\0" the first round takes "a" and moves to 2, the
    // second takes "b" and moves to 4, the size, which ends the loop. Without a last NUL, `end` is
    // npos and substr takes the rest.
    for (std::size_t start = 0; start < answer.size();) {
        const auto end = answer.find('\0', start);
        ignored.insert(answer.substr(start, end - start));
        start = end == std::string::npos ? answer.size() : end + 1;
    }
    return ignored;
}

// What the search's filter leaves out, asked in the given order of paths.
std::set<std::string> droppedBySearch(const fs::path& home, const std::vector<std::string>& paths,
                                      const std::vector<std::string>& userPatterns) {
    // The policy, cache and memo are new for each call, so a run in reversed order starts with
    // nothing kept from the run before.
    const FileSearchIgnorePolicy policy(home.string(), std::make_shared<FileSearchIgnoreFilePatternCache>());
    FileSearchIgnorePolicy::Memo memo;
    FileSearchPreferences preferences = FileSearchPreferenceDefaults::preferences();
    preferences.ignorePatterns = userPatterns;
    // Git has no rule against hidden names. Without this, paths such as ".local/bin/tool" would be
    // dropped for a reason git does not share.
    preferences.includeHiddenFiles = true;
    const auto patterns = IgnorePatternList::userPatterns(userPatterns);
    FileSearchScopeFilter filter(policy, home.string(), patterns, preferences, memo);
    std::set<std::string> dropped;
    for (const auto& path : paths) {
        const auto full = home / path;
        if (filter.drops(full.string(), fs::is_directory(fs::symlink_status(full)))) {
            dropped.insert(path);
        }
    }
    return dropped;
}

} // namespace

TEST(IgnoreRulesAgainstGitTests, TheSearchLeavesOutWhatGitIgnoresOnTheSameTree) {
    // Without git the test fails instead of being skipped.
    ASSERT_EQ(std::system("git --version > /dev/null 2>&1"), 0) << "the comparison needs git";
    for (const auto& entry : cases()) {
        SCOPED_TRACE(entry.name);
        // A new folder for each case, so no ignore file or repository from an earlier one takes
        // part.
        kestrovane::test::TemporaryDirectory directory;
        const auto home = directory.path() / "home";
        for (const auto& [path, contents] : entry.files) {
            if (path.ends_with('/')) {
                fs::create_directories(home / path);
            } else {
                writeFile(home / path, contents);
            }
        }
        for (const auto& [link, target] : entry.links) {
            fs::create_directory_symlink(home / target, home / link);
        }
        // The list is taken once, before git creates its repository here, and both sides are asked
        // about exactly these paths.
        auto paths = everyPath(home);

        EXPECT_EQ(ignoredByGit(directory.path(), home, paths, entry.userPatterns), entry.ignored);
        EXPECT_EQ(droppedBySearch(home, paths, entry.userPatterns), entry.ignored);
        // Deepest paths first, so each folder is judged on the way up rather than down.
        std::reverse(paths.begin(), paths.end());
        // Must give the same set as the run above: the answer for a path may not depend on which
        // paths were asked about before it.
        EXPECT_EQ(droppedBySearch(home, paths, entry.userPatterns), entry.ignored);
    }
}
