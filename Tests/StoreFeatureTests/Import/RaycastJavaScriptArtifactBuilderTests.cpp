/*
 * Checks how a package folder is turned into command bundles and how these are put into an
 * import's staging folder. prepare() works on a copy under a build folder of its own, installs
 * dependencies if needed, runs the build and reports which commands got a bundle and which are
 * held back; landArtifacts() then places the output and the host script under "runtime".
 * BuilderRig uses the real file system but a fake process client, so its recorded calls show which
 * steps ran and in what order.
 */
#include "ImportFolderTree.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastJavaScriptArtifactBuilder.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"
#include "Support/Store/DiskStoreFileSystem.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// A builder over a temporary folder whose process client records each call
// instead of running npm and esbuild; the build writes "<name>.js" with its text
// for every name in `bundled`.
struct BuilderRig {
    // Declared first because the paths below are initialized from it, and members are initialized
    // in order of declaration.
    TemporaryDirectory temporary;
    std::shared_ptr<const StoreFileSystem> fileSystem = std::make_shared<DiskStoreFileSystem>();
    fs::path package = temporary.path() / "package";
    // Has to match the folder the builder makes inside its temporary directory. With the fixed
    // build id, a build lives in "B1" below it, its package copy in "B1/source".
    fs::path builds = temporary.path() / "tmp" / "KestrovaneStoreBuilds";
    std::vector<std::string> calls;
    // Keys are file names without ".js", which can differ from the command's name: "Show Details!"
    // is looked up as "Show-Details".
    std::map<std::string, std::string> bundled;
    bool installFails = false;

    // The callbacks capture this rig, so a builder must not outlive it. They read `bundled` and
    // `installFails` when called, so a test may set these at any time before prepare().
    RaycastJavaScriptArtifactBuilder builder() {
        // Starts from the live client and swaps only the temporary directory, so copying, links
        // and permissions are tested on the real disk.
        auto files = RaycastJavaScriptArtifactFileClient::live(fileSystem);
        files.temporaryDirectory = [this] { return temporary.path() / "tmp"; };
        return {.process = RaycastJavaScriptBuildProcessClient{
                    .installDependencies =
                        [this](const fs::path& folder, bool usesLockFile, const CancellationToken&) {
                            // Gives entries such as "ci B1/source", which show both the kind of
                            // install and that it ran in the copy. The entry is added before the
                            // possible throw, so a failed install is recorded too.
                            calls.push_back(std::string(usesLockFile ? "ci " : "install ") +
                                            folder.lexically_relative(builds).string());
                            if (installFails) {
                                throw std::runtime_error("npm failed");
                            }
                        },
                    .build =
                        [this](const fs::path&, const fs::path& output, const std::set<std::string>&,
                               const CancellationToken&) {
                            calls.push_back("build");
                            for (const auto& [name, text] : bundled) {
                                writeFile(output / (name + ".js"), text);
                            }
                            return std::map<std::string, std::string>{};
                        }},
                .files = std::move(files),
                .makeBuildID = [] { return std::string("B1"); }};
    }
};

// Names the store's packages under both kinds of dependencies, so a rewrite that filtered only one
// of them would leave "@raycast/" in the copy.
constexpr const char* raycastOnly = R"({"name":"x","dependencies":{"@raycast/api":"1.0.0"},)"
                                    R"("devDependencies":{"@raycast/eslint-config":"1"}})";
constexpr const char* thirdParty = R"({"name":"x","dependencies":{"left-pad":"1.3.0"}})";
// One dependency to drop and one to install, so the manifest is rewritten and an install is still
// needed.
constexpr const char* mixed = R"({"name":"x","dependencies":{"@raycast/api":"1.0.0","left-pad":"1.3.0"}})";

} // namespace

TEST(RaycastJavaScriptArtifactBuilder, BuildsNothingWithoutAProcessClientOrCommands) {
    BuilderRig rig;
    writeFile(rig.package / "package.json", thirdParty);
    auto withoutProcess = rig.builder();
    // Without a process client there is nothing to install or build with, and prepare() answers
    // with no artifacts instead of failing.
    withoutProcess.process.reset();

    EXPECT_EQ(withoutProcess.prepare(rig.package, {"list"}, CancellationToken()), std::nullopt);
    EXPECT_EQ(rig.builder().prepare(rig.package, {}, CancellationToken()), std::nullopt);
    // Both refusals come before any folder is made.
    EXPECT_FALSE(fs::exists(rig.builds));
}

TEST(RaycastJavaScriptArtifactBuilder, InstallsOnlyThirdPartyDependenciesOfAPackageWithoutNodeModules) {
    // A lock file leads to "ci" only if the manifest is left as it was. In the "mixed" row
    // "@raycast/api" is taken out, the lock file no longer fits what remains, and "install" is
    // used. Shipped node_modules skip both the install and the rewrite.
    const struct Case {
        const char* name;
        const char* manifest;
        bool hasLockFile;
        bool shipsNodeModules;
        std::vector<std::string> calls;
        bool manifestKept; // else rewritten without "@raycast/…"
    } cases[] = {
        {"only the store's packages", raycastOnly, true, false, {"build"}, false},
        {"a third-party dependency", thirdParty, false, false, {"install B1/source", "build"}, true},
        {"an untouched manifest with a lock file", thirdParty, true, false, {"ci B1/source", "build"}, true},
        {"a lock file made for another manifest", mixed, true, false, {"install B1/source", "build"}, false},
        {"shipped node_modules", mixed, true, true, {"build"}, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BuilderRig rig;
        writeFile(rig.package / "package.json", testCase.manifest);
        if (testCase.hasLockFile) {
            writeFile(rig.package / "package-lock.json", "{}");
        }
        if (testCase.shipsNodeModules) {
            writeFile(rig.package / "node_modules" / "left-pad" / "index.js");
        }
        // Taken before the build to show that installing and rewriting touch the copy alone, never
        // the package itself.
        const auto packageBefore = folderTree(rig.package);

        ASSERT_NE(rig.builder().prepare(rig.package, {"list"}, CancellationToken()), std::nullopt);

        EXPECT_EQ(rig.calls, testCase.calls);
        EXPECT_EQ(folderTree(rig.package), packageBefore);
        const auto copied = readFile(rig.builds / "B1" / "source" / "package.json").value_or("");
        if (testCase.manifestKept) {
            EXPECT_EQ(copied, testCase.manifest);
        } else {
            EXPECT_EQ(copied.find("@raycast/"), std::string::npos) << copied;
        }
    }
}

TEST(RaycastJavaScriptArtifactBuilder, ReportsTheCommandsWhoseBundleExistsWithTheAssets) {
    BuilderRig rig;
    writeFile(rig.package / "package.json", raycastOnly);
    writeFile(rig.package / "assets" / "icon.png", "png");
    // "Show-Details" is the bundle of the command "Show Details!": the space becomes a hyphen and
    // the exclamation mark is dropped. "search" gets no bundle.
    rig.bundled = {{"list", "bundle"}, {"Show-Details", "bundle"}};

    const auto artifacts = rig.builder().prepare(rig.package, {"list", "search", "Show Details!"}, CancellationToken());

    ASSERT_TRUE(artifacts.has_value());
    EXPECT_EQ(artifacts->rootDirectory, rig.builds / "B1");
    EXPECT_EQ(artifacts->buildDirectory, rig.builds / "B1" / "output");
    // Reported under the commands' original names, not their file names. "search" is left out
    // without failing the whole build.
    EXPECT_EQ(artifacts->compiledCommandIDs, (std::set<std::string>{"list", "Show Details!"}));
    EXPECT_EQ(readFile(artifacts->buildDirectory / "assets" / "icon.png"), "png");
    // A builds folder that prepare() creates is open to its owner alone, the same condition it
    // sets for one that already exists.
    EXPECT_EQ(fs::status(rig.builds).permissions(), fs::perms::owner_all);

    BuilderRig linked;
    writeFile(linked.package / "package.json", raycastOnly);
    writeFile(linked.temporary.path() / "private" / "key", "secret");
    // The assets folder is itself a link to a folder outside the package. The build must still
    // succeed, but nothing behind the link may be copied.
    fs::create_directory_symlink(linked.temporary.path() / "private", linked.package / "assets");
    const auto withLink = linked.builder().prepare(linked.package, {"list"}, CancellationToken());
    ASSERT_TRUE(withLink.has_value());
    EXPECT_FALSE(fs::exists(withLink->buildDirectory / "assets")) << "assets leading out of the package";
}

TEST(RaycastJavaScriptArtifactBuilder, HoldsBackACommandWhoseBundleUsesWhatTheHostRefuses) {
    BuilderRig rig;
    writeFile(rig.package / "package.json", raycastOnly);
    // Shared by a command that is allowed and two that are not, so requiring the module cannot be
    // the ground for holding one back.
    const std::string utilities = "var import_utils = require(\"@raycast/utils\");\n";
    // The first three call through the import's alias, and the name called decides. "caffeinate"
    // carries a bundled module instead, and its reason names the package run-applescript, not the
    // function.
    rig.bundled = {{"sign-in", utilities + "const token = (0, import_utils.getAccessToken)();"},
                   {"list", utilities + "(0, import_utils.usePromise)(load);"},
                   {"open-calendar", utilities + "await (0, import_utils.runAppleScript)(\"activate\");"},
                   {"caffeinate", "// node_modules/run-applescript/index.js\nasync function runAppleScript(s) {}\n"}};

    const auto artifacts =
        rig.builder().prepare(rig.package, {"sign-in", "list", "open-calendar", "caffeinate"}, CancellationToken());

    ASSERT_TRUE(artifacts.has_value());
    // Held-back commands still count as compiled, so this set alone does not tell whether a
    // command may run; blockedCommands must be consulted as well.
    EXPECT_EQ(artifacts->compiledCommandIDs, (std::set<std::string>{"caffeinate", "list", "open-calendar", "sign-in"}));
    EXPECT_EQ(artifacts->blockedCommands, (std::map<std::string, std::string>{
                                              {"sign-in", "It uses getAccessToken, which Kestrovane does not provide."},
                                              {"open-calendar", "It uses runAppleScript, which needs macOS."},
                                              {"caffeinate", "It uses run-applescript, which needs macOS."}}));
}

TEST(RaycastJavaScriptArtifactBuilder, AFailedInstallLeavesNoBuildFolder) {
    BuilderRig rig;
    writeFile(rig.package / "package.json", thirdParty);
    rig.installFails = true;

    // The installer's own exception reaches the caller, not one wrapped in another type.
    EXPECT_THROW((void)rig.builder().prepare(rig.package, {"list"}, CancellationToken()), std::runtime_error);

    // Cleaning up removes this build's folder but not the parent that builds share.
    EXPECT_TRUE(fs::is_directory(rig.builds));
    EXPECT_FALSE(fs::exists(rig.builds / "B1"));
}

TEST(RaycastJavaScriptArtifactBuilder, RefusesABuildsFolderThatIsNotPrivate) {
    const struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the paths come
        // in as arguments.
        void (*prepare)(const fs::path& builds, const fs::path& elsewhere);
    } cases[] = {
        {"open to others",
         [](const fs::path& builds, const fs::path&) {
             fs::create_directories(builds);
             // Mode 755: others could read the folder but not write to it, and that is already too
             // open.
             fs::permissions(builds, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
         }},
        {"a link to a private folder",
         [](const fs::path& builds, const fs::path& elsewhere) {
             fs::create_directories(elsewhere);
             // The target itself has the right permissions, so the link is the only ground for
             // refusing. A check that followed links would accept this case.
             fs::permissions(elsewhere, fs::perms::owner_all);
             fs::create_directories(builds.parent_path());
             fs::create_directory_symlink(elsewhere, builds);
         }},
        {"a file", [](const fs::path& builds, const fs::path&) { writeFile(builds, "not a folder"); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        BuilderRig rig;
        writeFile(rig.package / "package.json", thirdParty);
        testCase.prepare(rig.builds, rig.temporary.path() / "elsewhere");

        try {
            (void)rig.builder().prepare(rig.package, {"list"}, CancellationToken());
            ADD_FAILURE() << "the build ran";
        } catch (const RaycastImportError& error) {
            EXPECT_EQ(error.kind(), RaycastImportError::Kind::unsafeBuildFolder);
            // The path reported is the builds folder as configured, even when it is a link to
            // somewhere else.
            EXPECT_EQ(error.payload(), rig.builds.string());
        }
        // The refusal comes before the install and the build, so no process has run in such a
        // folder.
        EXPECT_TRUE(rig.calls.empty());
    }
}

TEST(RaycastJavaScriptArtifactBuilder, LandingReplacesTheBundlesAndTheHostScript) {
    TemporaryDirectory temporary;
    const DiskStoreFileSystem fileSystem;
    const auto staging = temporary.path() / "staging";
    const auto output = temporary.path() / "output";
    // Left from an earlier landing. It must disappear, because bundles of commands that no longer
    // exist would otherwise stay beside the new ones.
    writeFile(staging / "runtime" / "build" / "stale.js", "old");
    writeFile(staging / "runtime" / "host" / "host.cjs", "old host");
    writeFile(output / "list.js", "bundle");
    writeFile(temporary.path() / "resources" / "host.cjs", "host");
    const PreparedRaycastJavaScriptArtifacts artifacts{.rootDirectory = temporary.path(), .buildDirectory = output};

    RaycastJavaScriptArtifactBuilder::landArtifacts(
        artifacts, staging, [&] { return std::optional(temporary.path() / "resources" / "host.cjs"); }, fileSystem);

    // Folders appear as keys ending in "/" with empty text. Comparing the whole tree shows that
    // stale.js is gone and that host.cjs has the new text.
    EXPECT_EQ(folderTree(staging / "runtime"),
              (std::map<std::string, std::string>{
                  {"build/", ""}, {"build/list.js", "bundle"}, {"host/", ""}, {"host/host.cjs", "host"}}));
    // A host script that cannot be found is an error, not a landing without one.
    try {
        RaycastJavaScriptArtifactBuilder::landArtifacts(
            artifacts, staging, [] { return std::optional<fs::path>(); }, fileSystem);
        ADD_FAILURE() << "landed without a host script";
    } catch (const GenericJSRuntimeError& error) {
        EXPECT_EQ(error.kind(), GenericJSRuntimeError::Kind::artifactMissing);
    }
}
