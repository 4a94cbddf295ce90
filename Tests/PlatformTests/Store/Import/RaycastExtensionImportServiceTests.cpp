/*
 * Imports extensions from local folders and from git repositories behind file URLs, then checks
 * the returned record, the files on disk and the error when an import fails. A test sets up an
 * ImportServiceRig, swaps parts such as the git client, the build process or the host script, and
 * only then calls service(), so that the service works with those parts. Stored records are read
 * back and compared with the returned ones. Tests that bundle for real use the esbuild of the
 * system and are skipped where it is missing.
 */
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "PlatformTests/Store/TestGit.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportLock.hpp"
#include "StoreFeature/Import/RaycastImportRecordBuilder.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"
#include "StoreFeatureTests/Import/ImportFolderTree.hpp"
#include "SystemJavaScriptBuild.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// A manifest of `name` by `author` (left out when none) with `commands`, a JSON array text.
std::string manifest(const std::string& name, const std::optional<std::string>& author, const std::string& commands,
                     const std::string& extra = "") {
    // The pieces are joined as they are, with no escaping, so each must already be valid JSON
    // text. Because "commands" follows it, a non-empty extra has to end with a comma.
    return R"({"name":")" + name + R"(","title":"Fixture","description":"A fixture extension.",)" +
           (author ? R"("author":")" + *author + R"(",)" : std::string()) + extra + R"("commands":)" + commands + "}";
}

// The command's name decides its entry file: "copy" is looked for as src/copy with one of the
// script endings.
const std::string copyCommand = R"([{"name":"copy","title":"Copy","description":"Copies.","mode":"no-view"}])";

} // namespace

TEST(RaycastExtensionImportService, ImportIDComesFromTheAuthorOrTheSourceAndTheName) {
    // Author and name are joined, put in lower case, and runs of other characters become one
    // hyphen with none left at the ends: "Jane Doe" and "My Ext!" give jane-doe-my-ext. A missing
    // or empty author is replaced by the source's fallback. An author of "!!!" is not empty, so no
    // fallback steps in, and with nothing usable in the name either the fixed id is used.
    const struct Case {
        std::optional<std::string> author;
        const char* name;
        const char* expected;
    } cases[] = {
        {"Jane Doe", "My Ext!", "jane-doe-my-ext"},
        {std::nullopt, "My Ext!", "fallback-my-ext"},
        {"", "tool", "fallback-tool"},
        {"!!!", "***", "raycast-extension"},
    };
    for (const auto& testCase : cases) {
        RaycastPackageManifest package;
        package.name = testCase.name;
        package.author = testCase.author;
        const PreparedRaycastImportSource source{
            .packageRoot = "/p", .sourceDescription = "/p", .fallbackIdentifier = "fallback"};
        EXPECT_EQ(raycastImportID(package, source, "/p/package.json"), testCase.expected);
    }
}

TEST(RaycastExtensionImportService, BuildsCommandRecordsFromTheManifestAndTheirSources) {
    ImportServiceRig rig;
    const auto commands = R"([
      {"name":"both","title":"Both","description":"d","mode":"no-view"},
      {"name":"menu","title":"Menu","description":"d","mode":"menu-bar","subtitle":""},
      {"name":"silent","title":"Silent","description":"d","mode":"no-view"},
      {"name":"plain","title":"Plain","description":"d","mode":"view","arguments":[],
       "preferences":[{"name":"token","label":"Token","type":"password"},{"name":"unit","type":"textfield"}]},
      {"name":"ask","title":"Ask","description":"d","mode":"no-view","arguments":
       [{"name":"q","placeholder":"Query","type":"text"}]}])";
    // Only the command "both" gets source files, and it gets two; the other four have none, which
    // is what makes them report a missing entry point.
    const auto folder = rig.package("edge", manifest("edge", "Jane", commands),
                                    {{"src/both.ts", copyCommandSource}, {"src/both.js", "nonsense"}});

    const auto record = rig.service().importExtension(folder.string(), CancellationToken());

    ASSERT_EQ(record.commands.size(), 5U);
    const auto& both = record.commands[0];
    // The .ts file is preferred to the .js file of the same name, whose contents are no use as a
    // command.
    EXPECT_EQ(both.analysis.entrypoint, "src/both.ts");
    // Without source to look at, the surface comes from the manifest's mode: menu-bar gives
    // MenuBarExtra, no-view gives a headless command, and view says too little, so it stays
    // Unknown.
    const struct Case {
        std::size_t index;
        const char* surface;
    } missing[] = {{1, "MenuBarExtra"}, {2, "Headless command"}, {3, "Unknown"}};
    for (const auto& testCase : missing) {
        const auto& command = record.commands[testCase.index];
        EXPECT_EQ(command.analysis.entrypoint, std::nullopt);
        EXPECT_EQ(command.analysis.nativeSurface, testCase.surface);
        // The import goes on when an entry file is missing and notes it as a blocker of that one
        // command, for example src/menu.ts(x|js|jsx) for "menu".
        EXPECT_EQ(command.analysis.blockers,
                  std::vector<std::string>{"Missing command entry point src/" + command.name + ".ts(x|js|jsx)."});
    }
    // An empty subtitle and an empty argument list are recorded as absent, so readers of the
    // record have one form of "none" to handle.
    EXPECT_EQ(record.commands[1].subtitle, std::nullopt);
    EXPECT_EQ(record.commands[3].arguments, std::nullopt);
    ASSERT_EQ(record.commands[3].preferences.size(), 2U);
    // A preference takes its title from the label, or from its name when it has no label, as
    // "unit" shows.
    EXPECT_EQ(record.commands[3].preferences[0].title, "Token");
    EXPECT_EQ(record.commands[3].preferences[1].title, "unit");
    // Keys left out of the manifest get defaults: a preference is not required, and its options
    // are an empty list rather than an absent one.
    EXPECT_FALSE(record.commands[3].preferences[1].required);
    EXPECT_EQ(record.commands[3].preferences[1].options, std::vector<StoreExtensionArgumentOption>{});
    ASSERT_TRUE(record.commands[4].arguments.has_value());
    // The argument has no title of its own in the manifest, so the placeholder serves as one.
    EXPECT_EQ(record.commands[4].arguments->at(0).title, "Query");
}

TEST(RaycastExtensionImportService, AManifestInASubFolderIsReadThereButTheRootIsRecorded) {
    ImportServiceRig rig;
    const auto root = rig.base.temporary.path() / "extensions" / "repository";
    // The manifest says only "icon.png", while the file lies in the assets folder beside it, so
    // this also covers the search for icons there.
    writeFile(root / "extension" / "package.json", manifest("nested", "jane", copyCommand, R"("icon":"icon.png",)"));
    writeFile(root / "extension" / "assets" / "icon.png", "png");
    writeFile(root / "extension" / "src" / "copy.ts", copyCommandSource);

    const auto record = rig.service().importExtension(root.string(), CancellationToken());

    // The record keeps the folder that was asked for, while the icon and the entry file are found
    // from the sub-folder that holds the manifest.
    EXPECT_EQ(record.sourceDirectory, root.string());
    EXPECT_EQ(record.iconPath, (root / "extension" / "assets" / "icon.png").string());
    EXPECT_EQ(record.commands[0].analysis.entrypoint, "src/copy.ts");
    EXPECT_EQ(record.importDirectory, (rig.importsRoot() / "jane-nested").string());
}

TEST(RaycastExtensionImportService, EntryFilesAndIconsOutsideThePackageAreNotRead) {
    ImportServiceRig rig;
    writeFile(rig.base.temporary.path() / "private" / "copy.ts", copyCommandSource);
    writeFile(rig.base.temporary.path() / "private" / "icon.png", "png");
    const auto folder = rig.package("escape", manifest("escape", "jane", copyCommand, R"("icon":"icon.png",)"));
    fs::create_directories(folder / "src");
    // Both links carry the names that the manifest asks for, so a check of the path alone would
    // accept them; only following them shows that they lead out of the package.
    fs::create_symlink(rig.base.temporary.path() / "private" / "copy.ts", folder / "src" / "copy.ts");
    fs::create_symlink(rig.base.temporary.path() / "private" / "icon.png", folder / "icon.png");

    const auto record = rig.service().importExtension(folder.string(), CancellationToken());

    // The import still succeeds; the icon and the entry point are just left out of the record.
    EXPECT_EQ(record.iconPath, std::nullopt);
    EXPECT_EQ(record.commands[0].analysis.entrypoint, std::nullopt);
}

TEST(RaycastExtensionImportService, AReImportReplacesTheFolderButKeepsThePreferenceValues) {
    ImportServiceRig rig;
    const auto folder =
        rig.package("again", manifest("again", "jane", copyCommand), {{"src/copy.ts", copyCommandSource}});
    const auto service = rig.service();
    const auto first = service.importExtension(folder.string(), CancellationToken());
    // Spaces and line breaks are part of the comparison further down, so the values must come
    // through as the same text and not be written anew in another layout.
    const auto values = std::string("{\n  \"token\" : \"kept\"\n}");
    writeFile(rig.importsRoot() / first.id / "raycast-preferences.json", values);
    writeFile(rig.importsRoot() / first.id / "local-storage.json", "{}");
    // The clock is a fake one and stands still by itself; without this step both imports would
    // carry the same time and the check for a later date would fail.
    rig.base.clock.advance(std::chrono::seconds(5));

    const auto second = service.importExtension(folder.string(), CancellationToken());

    EXPECT_EQ(second.id, first.id);
    EXPECT_GT(second.importedAt, first.importedAt);
    EXPECT_EQ(readFile(rig.importsRoot() / first.id / "raycast-preferences.json"), values);
    EXPECT_TRUE(fs::exists(rig.importsRoot() / first.id / "local-storage.json"));
    // The stored record must equal the returned one, so a load later on sees the second import and
    // not the first.
    EXPECT_EQ(service.loadImportedSummary(first.id), second);
    // A session is named by import id and command name. Two imports of this one command end it
    // three times in all, so a call added or dropped on the way shows up here.
    EXPECT_EQ(rig.endedSessions,
              (std::vector<std::string>{"jane-again::copy", "jane-again::copy", "jane-again::copy"}));
}

TEST(RaycastExtensionImportService, AFailedImportLeavesThePreviousFolderAndCachedRecord) {
    // Each case breaks one thing after a good first import. The members are plain function
    // pointers, so the lambdas can capture nothing and get the rig and the token passed in.
    const struct Case {
        const char* name;
        void (*breakImport)(ImportServiceRig& rig, CancellationToken& token);
        bool (*expectedError)(const std::exception& error);
    } cases[] = {
        {"cancelled before the commit", [](ImportServiceRig&, CancellationToken& token) { token.cancel(); },
         [](const std::exception& error) { return dynamic_cast<const ProcessExecutorError*>(&error) != nullptr; }},
        {"the build fails",
         [](ImportServiceRig& rig, CancellationToken&) {
             // Installing throws before the build is reached, so the empty result of the build
             // function plays no part in this case.
             rig.process = RaycastJavaScriptBuildProcessClient{
                 .installDependencies = [](const fs::path&, bool,
                                           const CancellationToken&) { throw std::runtime_error("npm failed"); },
                 .build = [](const fs::path&, const fs::path&, const std::set<std::string>&,
                             const CancellationToken&) { return std::map<std::string, std::string>{}; }};
         },
         [](const std::exception& error) { return std::string(error.what()) == "npm failed"; }},
        {"the host script is missing",
         [](ImportServiceRig& rig, CancellationToken&) {
             // Installing and building are replaced by functions that do nothing and succeed,
             // which lets the import get as far as the missing host script.
             rig.hostScript.reset();
             rig.process = RaycastJavaScriptBuildProcessClient{
                 .installDependencies = [](const fs::path&, bool, const CancellationToken&) {},
                 .build = [](const fs::path&, const fs::path&, const std::set<std::string>&,
                             const CancellationToken&) { return std::map<std::string, std::string>{}; }};
         },
         [](const std::exception& error) { return dynamic_cast<const GenericJSRuntimeError*>(&error) != nullptr; }},
        {"the manifest turned invalid",
         [](ImportServiceRig& rig, CancellationToken&) {
             // The path repeats where the package named "kept" lies, so both must change together.
             // An empty object is still valid JSON, so what fails is the check of the manifest's
             // contents.
             writeFile(rig.base.temporary.path() / "extensions" / "kept" / "package.json", "{}");
         },
         [](const std::exception& error) { return dynamic_cast<const RaycastImportError*>(&error) != nullptr; }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ImportServiceRig rig;
        // The dependency gives the import something to install; without one the step that throws
        // "npm failed" would have no reason to run.
        const auto folder =
            rig.package("kept", manifest("kept", "jane", copyCommand, R"("dependencies":{"left-pad":"1.3.0"},)"),
                        {{"src/copy.ts", copyCommandSource}});
        const auto first = rig.service().importExtension(folder.string(), CancellationToken());
        // Taken after the good import and before anything is broken, so it is the state that the
        // failed import has to leave behind.
        const auto before = folderTree(rig.importsRoot());
        CancellationToken token;
        testCase.breakImport(rig, token);

        try {
            (void)rig.service().importExtension(folder.string(), token);
            ADD_FAILURE() << "the import went through";
        } catch (const std::exception& error) {
            // Caught as the base class, because the type differs from case to case; the case's own
            // function then tells whether it is the expected one.
            EXPECT_TRUE(testCase.expectedError(error)) << error.what();
        }

        EXPECT_EQ(folderTree(rig.importsRoot()), before);
        // The folder on disk and the record in memory are separate copies, so a failure has to
        // leave both as they were.
        EXPECT_EQ(rig.metadataCache->cachedSummary(first.id), first);
        // An import that fails early may never have made the folder for builds, so a missing one
        // is accepted as well as an empty one.
        const auto builds = rig.base.temporary.path() / "tmp" / "KestrovaneStoreBuilds";
        EXPECT_TRUE(!fs::exists(builds) || fs::is_empty(builds));
    }
}

TEST(RaycastExtensionImportService, FailsWhileAnotherImportHoldsTheLock) {
    ImportServiceRig rig;
    const auto folder =
        rig.package("busy", manifest("busy", "jane", copyCommand), {{"src/copy.ts", copyCommandSource}});
    // The hold has to stay in a variable until the end of the test, since dropping it would
    // release the lock and let the import through.
    auto held = rig.base.importLock->acquire(rig.importsRoot());

    try {
        (void)rig.service().importExtension(folder.string(), CancellationToken());
        ADD_FAILURE() << "the import went through";
    } catch (const RaycastImportError& error) {
        EXPECT_STREQ(error.what(), "Another extension is being imported. Wait for it to finish before trying again.");
    }
    // The refusal comes before anything is written, so no folder for the new import is left.
    EXPECT_FALSE(fs::exists(rig.importsRoot() / "jane-busy"));
}

TEST(RaycastExtensionImportService, BundlesJavaScriptCommandsIntoTheImportFolder) {
    if (!fs::exists("/usr/bin/esbuild")) {
        GTEST_SKIP() << "esbuild is not installed (scripts/install-deps installs it)";
    }
    ImportServiceRig rig;
    const auto record = rig.base.temporary.path() / "npm-record";
    // The record file is written only if npm is run, which is how its absence can be checked at
    // the end.
    buildWithSystemEsbuild(rig, record);
    const auto commands = R"([{"name":"list","title":"List","description":"d","mode":"view"}])";
    // The only dependency is the API that the host itself supplies, so there is nothing for npm to
    // install.
    const auto folder =
        rig.package("bundle", manifest("bundle", "jane", commands, R"("dependencies":{"@raycast/api":"1.0.0"},)"),
                    {{"src/list.tsx",
                      "import { List } from \"@raycast/api\";\nimport { label } from \"./label\";\n"
                      "export default function Command() {\n  return <List><List.Item title={label} /></List>;\n}\n"},
                     {"src/label.ts", "export const label = \"from a relative import\";\n"},
                     {"assets/icon.png", "png"}});

    const auto imported = rig.service().importExtension(folder.string(), CancellationToken());

    const auto runtime = rig.importsRoot() / imported.id / "runtime";
    const auto bundle = readFile(runtime / "build" / "list.js").value_or("");
    // Text from label.ts in the bundle shows that relative imports are pulled in, while the API
    // stays a require call that is resolved when the command runs.
    EXPECT_NE(bundle.find("from a relative import"), std::string::npos) << bundle;
    EXPECT_NE(bundle.find("require(\"@raycast/api\")"), std::string::npos) << bundle;
    // The package's assets are copied next to the bundle, under the same folder name.
    EXPECT_EQ(readFile(runtime / "build" / "assets" / "icon.png"), "png");
    EXPECT_EQ(readFile(runtime / "host" / "host.cjs"), "// host\n");
    EXPECT_FALSE(fs::exists(record)) << "npm ran for a package that needs only the host's API";
    EXPECT_EQ(imported.commands[0].nativeRuntime->runtimeID, "raycast-import-native");
    // Asking whether a missing folder is empty would throw, so this also needs the folder to
    // exist: the build took place there and cleaned up after itself.
    EXPECT_TRUE(fs::is_empty(rig.base.temporary.path() / "tmp" / "KestrovaneStoreBuilds"));
}

namespace {

// An extension published as the repository "acme/days.git" below `root`, which
// git reaches through "file://" + root as GitHub's web root.
struct PublishedExtension {
    // Inside the constructor the name root means the parameter, which has been moved from. The
    // body therefore goes through publish(), whose work() and bare() read the member.
    explicit PublishedExtension(fs::path root) : root(std::move(root)) {
        publish(R"([{"name":"holidays","title":"Holidays","description":"d","mode":"view"}])",
                {{"src/holidays.tsx", R"(<List><List.Item title="Labour Day" /></List>)"}});
    }

    // Commits the manifest with `commands` and `files` and pushes them.
    void publish(const std::string& commands, const std::map<std::string, std::string>& files) const {
        writeFile(work() / "package.json", manifest("days", "acme", commands));
        // Files from an earlier call stay in the work tree and only the manifest is replaced, so a
        // later publish has to pass just what is new.
        for (const auto& [path, contents] : files) {
            writeFile(work() / path, contents);
        }
        test::commitAndPublish(work(), bare(), "publish");
    }

    [[nodiscard]] fs::path work() const { return root / "work"; }
    [[nodiscard]] fs::path bare() const { return root / "acme" / "days.git"; }

    fs::path root;
};

// Git fetches repositories from where `published` keeps them.
void fetchFrom(ImportServiceRig& rig, const PublishedExtension& published) {
    rig.git = RaycastImportProcessClient::live(liveProcessExecutor(), "file");
    // With this root the input "acme/days" is fetched from acme/days.git below published.root, the
    // very place that bare() names. It must be set before service() is called.
    rig.endpoints.githubWeb = "file://" + published.root.string();
}

std::vector<std::string> commandNames(const StoreInstalledExtension& extension) {
    std::vector<std::string> names;
    for (const auto& command : extension.commands) {
        names.push_back(command.name);
    }
    return names;
}

} // namespace

TEST(RaycastExtensionImportService, AReinstallBuildsWhatUpstreamHoldsNow) {
    ImportServiceRig rig;
    const PublishedExtension published(rig.base.temporary.path() / "remote");
    fetchFrom(rig, published);
    const auto first = rig.service().importExtension("acme/days", CancellationToken());
    EXPECT_EQ(commandNames(first), std::vector<std::string>{"holidays"});

    // The manifest lists the old command again because it is replaced as a whole, while the old
    // source file is still in the work tree and need not be passed.
    published.publish(R"([{"name":"holidays","title":"Holidays","description":"d","mode":"view"},
                          {"name":"birthdays","title":"Birthdays","description":"d","mode":"view"}])",
                      {{"src/birthdays.tsx", R"(<List><List.Item title="Ada" /></List>)"}});
    const auto second = rig.service().importExtension("acme/days", CancellationToken());

    EXPECT_EQ(commandNames(second), (std::vector<std::string>{"holidays", "birthdays"}));
    // Both imports use one source folder, so the second had to bring the checkout there up to
    // date; using it as it was would have given one command.
    EXPECT_EQ(second.sourceDirectory, first.sourceDirectory);
    EXPECT_EQ(rig.service().loadImportedSummary(second.id), second);
}

TEST(RaycastExtensionImportService, AnAddressWithoutAnExtensionSaysSoAndKeepsWhatWasInstalled) {
    ImportServiceRig rig;
    const PublishedExtension published(rig.base.temporary.path() / "remote");
    fetchFrom(rig, published);
    const auto installed = rig.service().importExtension("acme/days", CancellationToken());
    // Moving the bare repository makes its old address lead nowhere, while the checkout of the
    // first import stays on disk and could be mistaken for an answer.
    fs::rename(published.bare(), published.root / "acme" / "gone.git");

    // The first input was installed before and has a checkout, the second never existed. The full
    // web address is also turned into a path below the file root, so neither needs a network.
    for (const auto* input : {"acme/days", "https://github.com/acme/nothing"}) {
        try {
            (void)rig.service().importExtension(input, CancellationToken());
            ADD_FAILURE() << "imported " << input;
        } catch (const RaycastImportError& error) {
            // The message repeats the input as it was typed, short form or full address.
            EXPECT_EQ(error.what(), "No extension at " + std::string(input) + ".");
        }
    }
    EXPECT_EQ(rig.service().loadImportedSummary(installed.id), installed);
    // The failed fetch must not clear the source folder either, since the installed record still
    // points to it.
    EXPECT_TRUE(fs::exists(fs::path(installed.sourceDirectory) / "src" / "holidays.tsx"));
}

TEST(RaycastExtensionImportService, ACommandWhoseBundleFailsCannotRunAndSaysWhy) {
    if (!fs::exists("/usr/bin/esbuild")) {
        GTEST_SKIP() << "esbuild is not installed (scripts/install-deps installs it)";
    }
    ImportServiceRig rig;
    buildWithSystemEsbuild(rig, rig.base.temporary.path() / "npm-record");
    const auto commands = R"([{"name":"broken","title":"Broken","description":"d","mode":"view"}])";
    // The entry file exists, so the command is not stopped for a missing entry point; what cannot
    // be found is the helper that it imports.
    const auto folder = rig.package("broken", manifest("broken", "jane", commands),
                                    {{"src/broken.tsx", "import { List } from \"@raycast/api\";\n"
                                                        "import { pad } from \"./missing-helper\";\n"
                                                        "export default () => <List>{pad}</List>;\n"}});

    // A failed bundle does not make the import throw. It blocks the one command, and the reason
    // goes into the record in place of an error.
    const auto imported = rig.service().importExtension(folder.string(), CancellationToken());

    ASSERT_TRUE(imported.commands[0].nativeRuntime);
    EXPECT_EQ(imported.commands[0].nativeRuntime->status, "native-runtime-blocked");
    EXPECT_EQ(imported.commands[0].nativeRuntime->summary,
              "esbuild could not bundle src/broken.tsx: Could not resolve \"./missing-helper\".");
}

namespace {

// The launcher's rows for the commands of `extension`, as the imported command factory makes them.
std::vector<LauncherCommand> launcherRows(const ImportServiceRig& rig, const StoreInstalledExtension& extension) {
    // Only this one extension is handed over, so the rows can be matched with its commands by
    // index.
    const RaycastImportedCommandFactory factory{rig.importsRoot(), rig.base.fileSystem,
                                                RaycastLocalImageResolver{rig.base.fileSystem}};
    return factory.commands({extension});
}

// Must be the same text, letter for letter, as the summary given to a command that runs through
// the host; two tests compare against it.
constexpr const char* hostRuns = "Compiled extension command can run through Kestrovane's generic JavaScript host.";

} // namespace

// The "travel-kit" fixture: a list computed from three arguments and two required
// preferences, a detail of a preference value, rows mapped over a literal array,
// and a list of literal rows.
TEST(RaycastExtensionImportService, ACommandThatReadsWhatItIsGivenOrComputesWhatItShowsRunsInTheHost) {
    if (!fs::exists("/usr/bin/esbuild")) {
        GTEST_SKIP() << "esbuild is not installed (scripts/install-deps installs it)";
    }
    ImportServiceRig rig;
    buildWithSystemEsbuild(rig, rig.base.temporary.path() / "npm-record");
    // The fixture is copied into the rig first, so the import works on the copy and not on the
    // source tree.
    const auto folder = rig.copiedPackage(fs::path(KESTROVANE_FIXTURES_DIR) / "store" / "travel-kit");

    const auto imported = rig.service().importExtension(folder.string(), CancellationToken());

    // The order is that of the fixture's manifest, as one index is used for this table, the record
    // and the rows. Only "phrases" has rows that are all literal, so it can be shown without
    // running its code; the other three need the host.
    const struct Expected {
        const char* command;
        const char* summary;
    } expected[] = {
        {"convert", hostRuns},
        {"signature", hostRuns},
        {"departures", hostRuns},
        {"phrases", "Static Raycast List/Grid command can run as native Kestrovane scoped list items."},
    };
    const auto rows = launcherRows(rig, imported);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const auto& command = imported.commands[index];
        ASSERT_EQ(command.name, expected[index].command);
        ASSERT_TRUE(command.nativeRuntime) << command.name;
        EXPECT_EQ(command.nativeRuntime->status, "native-runtime-available") << command.name;
        EXPECT_EQ(command.nativeRuntime->summary, expected[index].summary) << command.name;
        // A command that can run shows the extension's title as its subtitle, the place where a
        // blocked one shows its reason.
        EXPECT_EQ(rows[index].presentation().subtitle, "Travel Kit") << command.name;
        EXPECT_EQ(rows[index].presentation().accessory.text, "Command") << command.name;
    }
    EXPECT_EQ(imported.commands[0].arguments->size(), 3U);
    EXPECT_EQ(imported.commands[0].preferences.size(), 2U);
}

TEST(RaycastExtensionImportService, ACommandBuiltOnAPackageThatDrivesMacOSCannotRunAndSaysWhy) {
    if (!fs::exists("/usr/bin/esbuild")) {
        GTEST_SKIP() << "esbuild is not installed (scripts/install-deps installs it)";
    }
    ImportServiceRig rig;
    buildWithSystemEsbuild(rig, rig.base.temporary.path() / "npm-record");
    // Three ways to stand towards the package: "caffeinate" imports it directly, "sleep-display"
    // reaches it only through ./display, and "status" does not use it at all.
    const auto commands = R"([
      {"name":"caffeinate","title":"Caffeinate","description":"Keeps the computer awake.","mode":"no-view"},
      {"name":"sleep-display","title":"Sleep Display","description":"Puts the display to sleep.","mode":"no-view"},
      {"name":"status","title":"Status","description":"Says whether it is awake.","mode":"no-view"}])";
    // A stand-in with the package's name and interface; the one the store's authors
    // install runs `osascript`, which only macOS has.
    const auto folder = rig.package(
        "caffeinate",
        manifest("caffeinate", "jane", commands,
                 R"("dependencies":{"@raycast/api":"1.0.0","run-applescript":"^7.0.0"},)"),
        {{"node_modules/run-applescript/package.json",
          R"({"name":"run-applescript","version":"7.0.0","type":"module","exports":"./index.js"})"},
         {"node_modules/run-applescript/index.js",
          "import { execFile } from \"node:child_process\";\nimport { promisify } from \"node:util\";\n"
          "export async function runAppleScript(script) {\n"
          "  const { stdout } = await promisify(execFile)(\"osascript\", [\"-e\", script]);\n"
          "  return stdout.trim();\n}\n"},
         {"src/caffeinate.ts", "import { showHUD } from \"@raycast/api\";\n"
                               "import { runAppleScript } from \"run-applescript\";\n\n"
                               "export default async function Command() {\n"
                               "  runAppleScript('do shell script \"caffeinate -di &> /dev/null &\"');\n"
                               "  await showHUD(\"Your Mac is caffeinated\");\n}\n"},
         {"src/sleep-display.ts", "import { closeMainWindow } from \"@raycast/api\";\n"
                                  "import { sleepDisplay } from \"./display\";\n\n"
                                  "export default async function Command() {\n"
                                  "  await closeMainWindow();\n  await sleepDisplay();\n}\n"},
         {"src/display.ts", "import { runAppleScript } from \"run-applescript\";\n\n"
                            "export const sleepDisplay = () => runAppleScript('tell application \"System Events\" "
                            "to sleep');\n"},
         {"src/status.ts", "import { showHUD } from \"@raycast/api\";\n\n"
                           "export default async function Command() {\n  await showHUD(\"Awake\");\n}\n"}});

    const auto imported = rig.service().importExtension(folder.string(), CancellationToken());

    const std::string reason = "It uses run-applescript, which needs macOS.";
    const auto rows = launcherRows(rig, imported);
    ASSERT_EQ(rows.size(), 3U);
    // Both commands get the same reason, although the entry file of the second never names the
    // package; imports have to be followed through local files to find it.
    for (const std::size_t index : {0U, 1U}) {
        ASSERT_TRUE(imported.commands[index].nativeRuntime) << imported.commands[index].name;
        EXPECT_EQ(imported.commands[index].nativeRuntime->status, "native-runtime-blocked");
        EXPECT_EQ(rows[index].presentation().subtitle, reason) << imported.commands[index].name;
        EXPECT_EQ(rows[index].presentation().accessory.text, "Cannot run here");
    }
    // The dependency is declared for the whole extension, yet this command can run: what counts is
    // what its own code pulls in, not the manifest's list.
    ASSERT_TRUE(imported.commands[2].nativeRuntime);
    EXPECT_EQ(imported.commands[2].nativeRuntime->summary, hostRuns) << "a command without the package still runs";
    EXPECT_EQ(rows[2].presentation().accessory.text, "Command");
    // The counts add up to the three commands, and the blocked ones are listed by title, not by
    // name, in the manifest's order.
    EXPECT_EQ(imported.compatibility.summary, "Kestrovane can run 1 imported command(s) through generic native "
                                              "capabilities. 2 command(s) cannot run here: Caffeinate, Sleep Display.");
    EXPECT_FALSE(fs::exists(rig.base.temporary.path() / "npm-record")) << "the package ships its node_modules";
}
