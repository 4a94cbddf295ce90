/*
 * Checks the client that liveStoreClient puts together from an import service, an enablement
 * repository, a runtime registry and platform actions. Nothing runs on its own here: work queued
 * by the client waits until a test runs the rig's pool, and answers wait until the test runs its
 * executor, so a test can look at the state between the two. Imports write below the rig's imports
 * root, and the enablement, mode and launcher command checks are then asked about the extension
 * that was imported. A fake runtime and a recording workspace action stand in for the parts that
 * would open something on the desktop.
 */
#include "Platform/Store/LiveStoreClient.hpp"
#include "StoreFeature/Import/RaycastImportedCommandFactory.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"
#include "StoreFeature/StoreCommandEnablementRepository.hpp"
#include "StoreFeatureTests/Import/ImportServiceRig.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// The order matters: tests index the loaded commands, with copy first and list second. The two
// modes differ so that a mode read from the wrong command would show.
constexpr const char* copyManifest = R"({"name":"copier","title":"Copier","description":"d","author":"jane",
  "commands":[{"name":"copy","title":"Copy","description":"Copies.","mode":"no-view"},
              {"name":"list","title":"List","description":"Lists.","mode":"view"}]})";

// Opens the native view of one command name.
class OpensCommandNatively final : public ExtensionRuntime {
public:
    explicit OpensCommandNatively(std::string commandID) : commandID_(std::move(commandID)) {}
    // Decides by command ID alone, so with "list" the copy command is refused and has to get
    // another primary action.
    bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override {
        return request.commandID == commandID_;
    }
    void commands(const StoreExtensionCommandRequest&,
                  StoreCompletion<std::optional<Commands>> completion) const override {
        completion(std::optional<Commands>(Commands{}));
    }
    std::vector<LauncherAction> actions(const LauncherCommand&) const override { return {}; }
    // Answers before it returns and ignores the request. Any delay a test sees between the call
    // and its answer therefore comes from the client, not from the runtime.
    void run(const ExtensionRuntimeRequest&,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override {
        completion(std::optional(ExtensionRuntimeResult{.message = "ran"}));
    }

private:
    std::string commandID_;
};

// Members are initialized in the order they are declared, and the client's initializer reads
// imports, service and enablement, so those must stay above it. The recording action keeps a
// pointer to the rig, which is why a rig has to stay where it was created.
struct StoreClientRig {
    ImportServiceRig imports;
    // The same service goes to the client and to the preference runtime, so both look at the same
    // imports.
    std::shared_ptr<const RaycastExtensionImportService> service =
        std::make_shared<const RaycastExtensionImportService>(imports.service());
    std::shared_ptr<StoreCommandEnablementRepository> enablement =
        std::make_shared<StoreCommandEnablementRepository>(imports.importsRoot(), imports.base.fileSystem);
    std::vector<std::string> opened;
    StoreClient client = liveStoreClient({
        .environment = {.directories = imports.base.directories,
                        .importService = service,
                        .sourceResolver = std::make_shared<const RaycastImportSourceResolver>(
                            imports.base.resolver({.boundedData = {}})),
                        .commandEnablementRepository = enablement,
                        .runtimeRegistry =
                            std::make_shared<const ExtensionRuntimeRegistry>(ExtensionRuntimeRegistry::Runtimes{
                                std::make_shared<RaycastPreferenceRuntimeService>(service),
                                std::make_shared<OpensCommandNatively>("list")}),
                        .fileSystem = imports.base.fileSystem},
        .catalog = nullptr,
        .platformActions = recordingActions(),
        .main = imports.base.executor,
        .workers = imports.base.pool,
        .clock = imports.base.clock,
    });

    // Starts from inert actions and replaces the workspace's open. It notes the URL and answers at
    // once with a failure text, which lets a test check both what was asked for and that the
    // reason comes back.
    LauncherPlatformActions recordingActions() {
        auto actions = LauncherPlatformActions::inert();
        actions.workspace.open = [this](const std::string& url, OnceCallable<void(std::optional<std::string>)> answer) {
            opened.push_back(url);
            answer("No file manager is installed to open folders.");
        };
        return actions;
    }

    // Imports the copier through the client in two steps: the pool does the work, then the
    // executor delivers the result. Between them the result must still be empty. The callback
    // writes to a local variable, so it has to be delivered before this returns. Calling it again
    // imports the same package a second time.
    StoreInstalledExtension importCopier() {
        const auto folder =
            imports.package("copier", copyManifest, {{"src/copy.ts", copyCommandSource}, {"src/list.tsx", ""}});
        std::optional<AsyncResult<StoreInstalledExtension>> imported;
        client.importExtension(folder.string(), CancellationToken(),
                               [&](auto result) { imported = std::move(result); });
        imports.base.pool.runAll();
        EXPECT_FALSE(imported) << "the import answers on the main thread";
        imports.base.executor.runUntilIdle();
        return imported->value();
    }
};

} // namespace

// The settings file is changed behind the repository's back. The answer stays true until a second
// import, which has to do two things for the last check to hold: leave the changed file in place
// and drop the remembered answer.
TEST(LiveStoreClient, AnImportMakesTheEnablementOfItsCommandsReadAfresh) {
    StoreClientRig rig;
    const auto first = rig.importCopier();
    // Asked before the file changes, to show that a command without a settings entry counts as
    // enabled.
    EXPECT_TRUE(rig.client.isCommandEnabled(first.id, "copy"));
    // Another process turns the command off; the repository still answers from its cache.
    writeFile(rig.imports.importsRoot() / first.id / "kestrovane-command-settings.json",
              R"({"version":1,"disabledCommandIDs":["copy"]})");
    EXPECT_TRUE(rig.client.isCommandEnabled(first.id, "copy"));

    rig.importCopier();
    EXPECT_FALSE(rig.client.isCommandEnabled(first.id, "copy")) << "the re-import kept the settings file";
}

// Both commands come from one extension, and the fake runtime accepts "list" alone. So copy falls
// back to the conversion report while list gets the action that opens it, with the command's title
// as subtitle.
TEST(LiveStoreClient, ImportedCommandsOpenNativelyOnlyWhereARuntimeCan) {
    StoreClientRig rig;
    const auto extension = rig.importCopier();
    const auto commands = rig.client.loadImportedCommands({extension});
    ASSERT_EQ(commands.size(), 2U);
    const auto& copy = commands[0].primaryAction();
    // Asserted rather than expected, because the lines below dereference the action.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->id, "default:conversion-report");
    EXPECT_EQ(copy->title, "Open Native Conversion Report");
    EXPECT_EQ(copy->systemImage, "doc.text.magnifyingglass");
    const auto& list = commands[1].primaryAction();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (LauncherCommandPrimaryAction{.id = "default:open-extension-command",
                                                   .title = "Open Command",
                                                   .systemImage = "list.bullet.rectangle",
                                                   .subtitle = "List"}));
    EXPECT_EQ(rig.client.importedCommandMode({.importID = extension.id, .commandID = "list"}), "view");
    // An ID the manifest doesn't have gives no mode instead of a default one.
    EXPECT_EQ(rig.client.importedCommandMode({.importID = extension.id, .commandID = "gone"}), std::nullopt);
    // Its identity belongs to no import, so the client has no actions to offer for it.
    const LauncherCommand unknown(LauncherCommandIdentity("unknown", CommandCategory::extensions), {.title = "Unknown"},
                                  {}, std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction(URLLaunch{})});
    EXPECT_TRUE(rig.client.actions(unknown).empty());
}

// A menu-bar command is still listed after import, but its primary action and accessory text say
// that it can't run.
TEST(LiveStoreClient, ACommandThatCannotRunKeepsTheActionThatTellsWhy) {
    StoreClientRig rig;
    const auto folder =
        rig.imports.package("ticker", R"({"name":"ticker","title":"Ticker","description":"d","author":"jane",
          "commands":[{"name":"ticker","title":"Ticker","description":"d","mode":"menu-bar"}]})",
                            {{"src/ticker.tsx", ""}});
    // Goes to the service directly, which returns the extension at once, so neither pool nor
    // executor has to be run. The client finds the import because it shares this service.
    const auto extension = rig.service->importExtension(folder.string(), CancellationToken());
    const auto commands = rig.client.loadImportedCommands({extension});
    ASSERT_EQ(commands.size(), 1U);
    ASSERT_TRUE(commands[0].primaryAction());
    EXPECT_EQ(commands[0].primaryAction()->id, RaycastImportedCommandFactory::cannotRunActionID);
    EXPECT_EQ(commands[0].presentation().accessory.text, "Cannot run here");
}

// Each case pairs what was typed with the input its row should carry; no value means no row. The
// owner/name form, for example, is expanded to a full GitHub address, while a bare word gives
// nothing even when a folder of that name exists.
TEST(LiveStoreClient, OnlyRootedPathsAndSupportedAddressesBecomeImportRows) {
    StoreClientRig rig;
    const auto folder = rig.imports.package("copier", copyManifest, {{"src/copy.ts", copyCommandSource}});
    const auto previous = fs::current_path();
    // Makes "copier" a folder that really can be reached by a relative path; without this the
    // second case would pass for the wrong reason. The working directory belongs to the whole
    // process, so the old one is put back at the end.
    fs::current_path(folder.parent_path());
    const struct {
        std::string query;
        std::optional<std::string> input;
    } cases[] = {
        {folder.string(), folder.string()},
        {"copier", std::nullopt}, // a folder of the working directory, typed as a word
        {"jane/copier", "https://github.com/jane/copier"},
        {"not an import", std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.query);
        const auto command = rig.client.importCommand(testCase.query);
        ASSERT_EQ(command.has_value(), testCase.input.has_value());
        if (command) {
            EXPECT_EQ(command->presentation().subtitle, testCase.input);
        }
    }
    EXPECT_EQ(rig.client.normalizeImportInput("copier"), "copier") << "the store's own import field takes it";
    fs::current_path(previous);
}

// The fake runtime has already answered when runNative returns, yet the result must stay empty
// until the executor runs: the client passes it on through the executor.
TEST(LiveStoreClient, RuntimeAnswersArriveOnTheMainThread) {
    StoreClientRig rig;
    std::optional<AsyncResult<ExtensionRuntimeResult>> ran;
    rig.client.runNative({.runtimeID = "any"}, CancellationToken(), [&](auto result) { ran = std::move(result); });
    EXPECT_FALSE(ran);
    rig.imports.base.executor.runUntilIdle();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->value().message, "ran");

    std::optional<std::string> folderFailure;
    // The executor isn't run here, since the recording action answers during the call and the
    // checks follow directly.
    rig.client.openImportsDirectory([&](std::optional<std::string> failure) { folderFailure = failure; });
    EXPECT_EQ(rig.opened, std::vector<std::string>{"file://" + rig.imports.importsRoot().string()});
    EXPECT_EQ(folderFailure, "No file manager is installed to open folders.") << "the desktop's reason is passed on";
}
