/*
 * Builds the whole store graph with StorePlatformFactory over a temporary directory and drives it
 * through its coordinator. StoreFactoryRig imports a folder, asks for a command's launcher rows
 * and runs native requests, each time starting the call with a callback and then driving the
 * executor until the answer is stored. The tests check the order of the runtimes, the answers to
 * preference and unknown requests, and the round trip in which a command is held back, its form is
 * submitted and the command is started again.
 */
#include "Platform/Store/StorePlatformFactory.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeRegistry.hpp"
#include "StoreFeature/Runtimes/RaycastAuthenticationRuntimeService.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionRuntimeService.hpp"
#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStaticActionService.hpp"
#include "StoreFeatureTests/Import/ImportTestRig.hpp"
#include "StoreFeatureTests/Runtimes/ImportNativeRuntimeRig.hpp"
#include "Support/Settle.hpp"
#include "Support/Store/InMemoryLocalStorageLock.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The one preference is optional, unlike the two in the travel-kit fixture that hold its command
// back.
constexpr const char* toolsManifest = R"({"name":"tools","title":"Tools","description":"d","author":"jane",
  "preferences":[{"name":"token","title":"Token","type":"textfield","required":false}],
  "commands":[{"name":"links","title":"Links","description":"Lists links.","mode":"view"}]})";
constexpr const char* linksSource = R"(import { List } from "@raycast/api";
export default function Command() { return <List><List.Item title="Guide" /></List>; })";

// The store graph over a temporary data root, offline, with inert desktop clients.
struct StoreFactoryRig {
    // The initializer of store reads base and javaScript, so both must be declared before it. They
    // also outlive it, because members are destroyed in reverse order.
    ImportTestRig base;
    ScriptedJavaScript javaScript;
    // The executor, worker pool and clock are the base rig's own, so the helpers below can drive
    // the graph's work step by step from the test thread.
    StorePlatform store = StorePlatformFactory::make(
        {
            .directories = base.directories,
            .fileSystem = base.fileSystem,
            .importLock = base.importLock,
            .localStorageLock = std::make_shared<InMemoryLocalStorageLock>(),
            .httpDataClient = {},
            .git = {},
            .javaScriptBuildProcess = std::nullopt,
            .javaScriptHostScript = [] { return std::optional<std::filesystem::path>(); },
            .javaScriptRuntime = javaScript.client(),
            .textPasteboard = ExtensionRuntimePasteboardClient::inert(),
            .urlOpenClient = ExtensionRuntimeURLOpenClient::inert(),
            .staticSurfaceEffects = RaycastStaticSurfaceEffectClient::inert(),
            .prompts = {},
            .main = base.executor,
            .workers = base.pool,
            .clock = base.clock,
        },
        LauncherPlatformActions::inert(), StoreLauncherHooks{});

    StoreInstalledExtension importTools() {
        const auto folder = base.temporary.path() / "tools";
        writeFile(folder / "package.json", toolsManifest);
        // The source file is named after the manifest's command, "links", which is how an
        // extension's entry point is found.
        writeFile(folder / "src" / "links.tsx", linksSource);
        return importFolder(folder);
    }

    // The "travel-kit" fixture, whose currency conversion needs two preferences no default fills.
    StoreInstalledExtension importTravelKit() {
        const auto folder = base.temporary.path() / "travel-kit";
        // The fixture is copied first, so the import works on a folder in the temporary root and
        // not on the shared fixture itself.
        std::filesystem::copy(std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "store" / "travel-kit", folder,
                              std::filesystem::copy_options::recursive);
        return importFolder(folder);
    }

    StoreInstalledExtension importFolder(const std::filesystem::path& folder) {
        std::optional<StoreInstalledExtension> imported;
        // The callback can see several events. Only Succeeded is stored, and Failed is reported as
        // a test failure; the ASSERT there leaves just the lambda, so the check after settle still
        // runs.
        store.coordinator->importExtension({.source = ExtensionImportRequest::Input{folder.string()}},
                                           [&](const StoreImportEvent& event) {
                                               if (const auto* done = event.as<StoreImportEvent::Succeeded>()) {
                                                   imported = done->summary;
                                               }
                                               ASSERT_FALSE(event.is<StoreImportEvent::Failed>());
                                           });
        // An import needs both the executor and the worker pool, so settle is given the two of
        // them.
        settle(base.executor, base.pool);
        EXPECT_TRUE(imported);
        return imported.value_or(StoreInstalledExtension{});
    }

    std::vector<LauncherCommand> commands(const StoreExtensionCommandRequest& request) {
        std::optional<AsyncResult<StoreRuntimeEvent>> answer;
        store.coordinator->handleRuntimeRequest(StoreRuntimeRequest::ExtensionCommands{request}, CancellationToken(),
                                                [&](auto result) { answer = std::move(result); });
        settle(base.executor, base.pool);
        EXPECT_TRUE(answer && !answer->failed());
        // An event of another kind, or a Commands event without a list, becomes an empty vector,
        // so callers check the size before they use front().
        const auto* listed = answer->value().as<StoreRuntimeEvent::Commands>();
        return listed != nullptr ? listed->commands.value_or(std::vector<LauncherCommand>())
                                 : std::vector<LauncherCommand>();
    }

    ExtensionRuntimeResult run(const ExtensionRuntimeRequest& request) {
        std::optional<AsyncResult<StoreRuntimeEvent>> answer;
        store.coordinator->handleRuntimeRequest(StoreRuntimeRequest::Native{request}, CancellationToken(),
                                                [&](auto result) { answer = std::move(result); });
        // Unlike commands(), this drives the executor alone. A native request that waited for the
        // worker pool would leave answer empty and fail the next check.
        base.executor.runUntilIdle();
        EXPECT_TRUE(answer && !answer->failed());
        return answer->value().as<StoreRuntimeEvent::NativeResult>()->result;
    }
};

template <typename Runtime> bool is(const std::shared_ptr<const ExtensionRuntime>& runtime) {
    // A dynamic_cast on a pointer gives null for a different type, so a mismatch turns into false
    // and does not throw.
    return dynamic_cast<const Runtime*>(runtime.get()) != nullptr;
}

} // namespace

TEST(StorePlatformFactory, TheFourRuntimesAreAskedInOrderAndAnnotateWhatIsImported) {
    StoreFactoryRig rig;
    const auto& runtimes = rig.store.registry->runtimes();
    // The size is asserted because the next lines index the vector up to 3.
    ASSERT_EQ(runtimes.size(), 4U);
    EXPECT_TRUE(is<RaycastPreferenceRuntimeService>(runtimes[0]));
    EXPECT_TRUE(is<StoreExtensionStaticActionService>(runtimes[1]));
    EXPECT_TRUE(is<RaycastAuthenticationRuntimeService>(runtimes[2]));
    EXPECT_TRUE(is<RaycastExtensionRuntimeService>(runtimes[3]));

    const auto imported = rig.importTools();
    ASSERT_EQ(imported.commands.size(), 1U);
    ASSERT_TRUE(imported.commands[0].nativeRuntime) << "the import asked the registry the factory stored";
    EXPECT_EQ(imported.commands[0].nativeRuntime->runtimeID, "raycast-import-native");
    EXPECT_TRUE(rig.store.coordinator->canOpenNativeView(
        {.importID = imported.id, .commandID = "links", .reportPath = imported.importDirectory}));
}

TEST(StorePlatformFactory, PreferenceRequestsStopAtTheirRuntimeAndUnknownOnesFail) {
    StoreFactoryRig rig;
    const auto imported = rig.importTools();
    const auto javaScriptCalls = rig.javaScript.log.size(); // the import ends the command's sessions

    // The runtimeID names the runtime that should answer, while itemID carries the import whose
    // preferences are to be edited.
    const auto preferences = rig.run({.runtimeID = "raycast-preferences",
                                      .itemKind = "import-preferences",
                                      .itemID = imported.id,
                                      .action = "edit"});
    ASSERT_TRUE(preferences.presentation);
    EXPECT_TRUE(preferences.presentation->is<ExtensionRuntimePresentation::Form>());

    // No runtime here is called "nobody". The request still completes with a result, as run()
    // requires, and the failure shows only in its feedback phase.
    const auto unknown = rig.run({.runtimeID = "nobody", .itemKind = "thing", .itemID = "1", .action = "run"});
    EXPECT_EQ(unknown.feedbackPhase, CommandExecutionFeedback::Phase::failure);
    EXPECT_EQ(rig.javaScript.log.size(), javaScriptCalls) << "no request reached the JavaScript runtime";
}

TEST(StorePlatformFactory, ACommandRunsOnlyOnceItsRequiredPreferencesAreFilledInTheFormItOpens) {
    StoreFactoryRig rig;
    const auto imported = rig.importTravelKit();
    rig.javaScript.prepared = {"convert"};
    rig.javaScript.afterwards = listSnapshot({"converted"});
    // Counts are compared with this starting value, so whatever was recorded before the command is
    // opened does not matter.
    const auto rendersBefore = rig.javaScript.configurations.size();
    const StoreExtensionCommandRequest opening{
        .importID = imported.id,
        .commandID = "convert",
        .context = {{"argumentsJSON", R"({"amount":"10","from":"EUR","to":"USD"})"}}};

    // The single row is not output of the command. Its action is a request to the preferences
    // runtime, which opens the form for the missing values.
    const auto held = rig.commands(opening);
    ASSERT_EQ(held.size(), 1U);
    const auto* ask = held.front().execution().action.as<ExtensionRuntimeRequest>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->runtimeID, "raycast-preferences");
    EXPECT_EQ(rig.javaScript.configurations.size(), rendersBefore) << "the command did not run";

    const auto asked = rig.run(*ask);
    ASSERT_TRUE(asked.form());
    // The form is reached through a const result, so its submit action is copied before the values
    // are added. The JSON holds the two values the command was held back for, "rate" and
    // "decimals".
    auto submit = *asked.form()->submitAction.as<ExtensionRuntimeRequest>();
    submit.context["formValuesJSON"] = R"({"rate":"0.92","decimals":"2"})";
    const auto saved = rig.run(submit);
    ASSERT_TRUE(saved.launch);
    // Saving returns an entry whose action is a command request, not a native one, so it goes
    // through commands() again just like the first opening.
    const auto* started = saved.launch->execution().action.as<StoreExtensionCommandRequest>();
    ASSERT_TRUE(started);

    const auto rows = rig.commands(*started);
    // Exactly one more configuration shows that the command started once. The assertion also
    // guards the back() call below.
    ASSERT_EQ(rig.javaScript.configurations.size(), rendersBefore + 1) << "now the command runs";
    // The amount and currencies were given only in the opening request's argumentsJSON, so finding
    // them here shows that they survived the detour through the form and its submission.
    EXPECT_EQ(rig.javaScript.configurations.back().arguments,
              (std::map<std::string, std::string>{{"amount", "10"}, {"from", "EUR"}, {"to", "USD"}}))
        << "with the arguments it was first given";
    EXPECT_FALSE(rows.empty());
}
