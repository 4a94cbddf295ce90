/*
 * Checks how npm and esbuild are found and with which arguments and environment they are run,
 * without needing Node.js. Each test lays out tool folders below a temporary folder and hands them
 * to the client as the places to search. Stub tools write what they were given to a record file,
 * which the test reads back line by line. The last test swaps the process executor for one that
 * only collects launches, to show that a missing tool stops the work before any process starts.
 */
#include "JavaScriptToolStubs.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "StoreFeature/Import/RaycastJavaScriptBuildProcessClient.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// Node.js tool folders in a temporary folder: two system folders, a home with
// Volta and nvm, and a data folder with fnm.
struct ToolFolders {
    // Must stay the first member: members are initialized in order of declaration, and places
    // below reads its path.
    TemporaryDirectory temporary;
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<LiveStoreFileSystem>();
    RaycastJavaScriptToolPlaces places{.systemFolders = {temporary.path() / "local-bin", temporary.path() / "bin"},
                                       .home = temporary.path() / "home",
                                       .dataHome = temporary.path() / "data"};

    // Puts a placeholder tool at a path relative to the temporary folder. With executable false
    // the file keeps the mode it was created with, so the search meets a file that exists but
    // cannot be run.
    fs::path add(const std::string& relative, bool executable = true) {
        const auto path = temporary.path() / relative;
        writeFile(path, "#!/bin/sh\n");
        if (executable) {
            fs::permissions(path, fs::perms::owner_all);
        }
        return path;
    }
};

// Splits at each newline and keeps empty lines, so an empty HOME still counts as a line. Text
// after the last newline is dropped: "a\nb\n" gives a and b, "a\nb" only a. A file that cannot be
// read gives an empty list, so a tool that never ran shows up as a mismatch.
std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> result;
    const auto text = readFile(file).value_or("");
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

} // namespace

TEST(RaycastJavaScriptBuildProcessClient, LocatesEachToolInItsFoldersInOrder) {
    // Paths are relative to the temporary folder. The v9.11.2 and v22.1.0 pair tells number order
    // from text order: as text "v9" sorts after "v22", because '9' is greater than '2', and the
    // older version would be chosen. The tool in package/node_modules lies outside the searched
    // places, so it must count as missing.
    const struct Case {
        const char* name;
        std::vector<std::string> executables;
        std::vector<std::string> notExecutable;
        const char* expected; // nullptr: missing
    } cases[] = {
        {"system folders come first", {"bin/npm", "local-bin/npm", "home/.volta/bin/npm"}, {}, "local-bin/npm"},
        {"a file that cannot run is passed over", {"bin/npm"}, {"local-bin/npm"}, "bin/npm"},
        {"Volta before nvm",
         {"home/.volta/bin/npm", "home/.nvm/versions/node/v22.1.0/bin/npm"},
         {},
         "home/.volta/bin/npm"},
        {"the newest nvm version",
         {"home/.nvm/versions/node/v18.20.4/bin/npm", "home/.nvm/versions/node/v20.11.1/bin/npm"},
         {},
         "home/.nvm/versions/node/v20.11.1/bin/npm"},
        {"versions compare as numbers",
         {"home/.nvm/versions/node/v9.11.2/bin/npm", "home/.nvm/versions/node/v22.1.0/bin/npm"},
         {},
         "home/.nvm/versions/node/v22.1.0/bin/npm"},
        {"fnm below the data folder",
         {"data/fnm/node-versions/v20.0.0/installation/bin/npm"},
         {},
         "data/fnm/node-versions/v20.0.0/installation/bin/npm"},
        {"never the package's own tools", {"package/node_modules/.bin/npm"}, {}, nullptr},
        {"nothing at all", {}, {}, nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // New folders for each case, so that a tool added for one cannot be found by the next.
        ToolFolders folders;
        for (const auto& path : testCase.executables) {
            folders.add(path);
        }
        for (const auto& path : testCase.notExecutable) {
            folders.add(path, false);
        }
        if (testCase.expected != nullptr) {
            EXPECT_EQ(RaycastJavaScriptBuildProcessClient::locateExecutable("npm", folders.places, *folders.fileSystem),
                      folders.temporary.path() / testCase.expected);
        } else {
            try {
                (void)RaycastJavaScriptBuildProcessClient::locateExecutable("npm", folders.places, *folders.fileSystem);
                ADD_FAILURE() << "npm was found";
            } catch (const RaycastJavaScriptToolError& error) {
                // The error carries the tool's name on its own as well as in the sentence, so both
                // are checked.
                EXPECT_EQ(error.toolName(), "npm");
                EXPECT_STREQ(
                    error.what(),
                    "Could not find npm. Install Node.js and the extension dependencies, then retry the import.");
            }
        }
    }
}

TEST(RaycastJavaScriptBuildProcessClient, InstallRunsNpmWithoutScriptsOrDevelopmentDependencies) {
    // A lock file turns "install" into "ci". With no PATH given, the client falls back to the four
    // system folders; an empty PATH is not the same as none and is passed on empty, which leaves
    // only the tool's folder and a colon.
    const struct Case {
        bool usesLockFile;
        std::optional<std::string> environmentPath;
        const char* arguments;
        const char* basePath;
    } cases[] = {
        {false, std::nullopt, "install --ignore-scripts --omit=dev", "/usr/bin:/bin:/usr/sbin:/sbin"},
        {true, "/opt/tools:/usr/bin", "ci --ignore-scripts --omit=dev", "/opt/tools:/usr/bin"},
        {false, "", "install --ignore-scripts --omit=dev", ""},
    };
    for (const auto& testCase : cases) {
        ToolFolders folders;
        const auto record = folders.temporary.path() / "record";
        const auto npm = folders.temporary.path() / "bin" / "npm";
        // The stub stands in the second system folder, so the client has to find it through places
        // before it can run it.
        writeRecordingNpm(npm, record);
        const auto package = folders.temporary.path() / "package";
        fs::create_directories(package);
        const auto client = RaycastJavaScriptBuildProcessClient::live(liveProcessExecutor(), folders.fileSystem,
                                                                      testCase.environmentPath, folders.places);

        client.installDependencies(package, testCase.usesLockFile, CancellationToken());

        // The tool must see the same HOME as the test process. When it is unset, the record is
        // expected to hold an empty line.
        const auto* home = std::getenv("HOME");
        // The record holds the arguments, the working folder, PATH and HOME, in that order. PATH
        // starts with the folder npm was found in, so a node installed beside it is found before
        // others.
        EXPECT_EQ(lines(record), (std::vector<std::string>{testCase.arguments, package.string(),
                                                           npm.parent_path().string() + ":" + testCase.basePath,
                                                           home != nullptr ? home : ""}));
    }
}

TEST(RaycastJavaScriptBuildProcessClient, BundlesEachCommandThatHasAnEntryInsideThePackage) {
    ToolFolders folders;
    const auto record = folders.temporary.path() / "record";
    writeStubEsbuild(folders.temporary.path() / "bin" / "esbuild", record);
    const auto package = folders.temporary.path() / "package";
    const auto output = folders.temporary.path() / "output";
    fs::create_directories(output);
    // Two entries fit the command "list"; the expected record shows the .tsx file being bundled
    // and list.js left alone.
    writeFile(package / "src" / "list.tsx");
    writeFile(package / "src" / "list.js");
    writeFile(package / "src" / "Show Details!.ts");
    writeFile(package / "src" / "broken.ts");
    writeFile(folders.temporary.path() / "outside.ts");
    // The link lies in src, but its target is outside the package. The command must be skipped, so
    // judging the entry by its path alone would not be enough.
    fs::create_symlink(folders.temporary.path() / "outside.ts", package / "src" / "escape.ts");
    const auto client = RaycastJavaScriptBuildProcessClient::live(liveProcessExecutor(), folders.fileSystem,
                                                                  std::nullopt, folders.places);

    // Five commands are asked for and three reach esbuild: "escape" leads out of the package and
    // "no-entry" has no source file. Neither makes the call throw.
    client.build(package, output, {"list", "Show Details!", "broken", "escape", "no-entry"}, CancellationToken());

    // The external modules stay as imports in the bundle instead of being copied into it. The text
    // ends in "--outfile=" so that each expected line can add its own output path.
    const auto flags = std::string(" --bundle --platform=node --format=cjs --target=node18 --jsx=automatic "
                                   "--external:@raycast/api --external:@raycast/utils --external:react "
                                   "--external:react/jsx-runtime --external:react/jsx-dev-runtime --outfile=");
    // The runs follow the byte order of the command names, capitals first, not the order written
    // in the call. In the output name the blank becomes a dash and the "!" at the end disappears:
    // "Show Details!" gives Show-Details.js.
    EXPECT_EQ(lines(record),
              (std::vector<std::string>{
                  (package / "src" / "Show Details!.ts").string() + flags + (output / "Show-Details.js").string(),
                  (package / "src" / "broken.ts").string() + flags + (output / "broken.js").string(),
                  (package / "src" / "list.tsx").string() + flags + (output / "list.js").string(),
              }));
    EXPECT_TRUE(fs::exists(output / "Show-Details.js"));
    EXPECT_TRUE(fs::exists(output / "list.js"));
    // esbuild ran for "broken" but left no bundle. The build still went on to "list", which comes
    // after it, and did not throw.
    EXPECT_FALSE(fs::exists(output / "broken.js"));
}

TEST(RaycastJavaScriptBuildProcessClient, MissingToolsFailBeforeAnythingRuns) {
    ToolFolders folders;
    const auto package = folders.temporary.path() / "package";
    // Both tools exist, but only inside the package, and the searched folders are empty. Finding
    // either one would mean that the package can supply the program that gets run.
    folders.add("package/node_modules/.bin/esbuild");
    folders.add("package/node_modules/.bin/npm");
    // Gives the build a real entry to bundle, so the missing esbuild is what stops it and not a
    // lack of work.
    writeFile(package / "src" / "list.ts");
    // The executor's lambda holds this list by reference, so it is declared before the client and
    // outlives it.
    std::vector<ProcessLaunch> launches;
    const auto client = RaycastJavaScriptBuildProcessClient::live(
        ProcessExecutor{.run = [&launches](const ProcessLaunch& launch, const CancellationToken&) -> std::string {
            launches.push_back(launch);
            return {};
        }},
        folders.fileSystem, std::nullopt, folders.places);

    EXPECT_THROW(client.installDependencies(package, false, CancellationToken()), RaycastJavaScriptToolError);
    try {
        client.build(package, folders.temporary.path(), {"list"}, CancellationToken());
        ADD_FAILURE() << "esbuild was found";
    } catch (const RaycastJavaScriptToolError& error) {
        EXPECT_EQ(error.toolName(), "esbuild");
    }
    // Checked after both calls: neither the install nor the build reached the executor.
    EXPECT_TRUE(launches.empty());
}
