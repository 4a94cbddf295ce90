/*
 * Checks how the launcher's extension and store inputs are adapted to a StoreCoordinator. Each
 * test starts from an inert StoreClient and, where it needs answers, replaces single callbacks
 * before the coordinator is built from it. The adapter is then called as the launcher would call
 * it, and the test looks at the commands returned, the requests sent or the order of the events.
 * The callbacks answer at once, so results are there when the call returns, with no executor to
 * run.
 */
#include "KestrovaneComposition/Launcher/LauncherStoreAdapters.hpp"
#include "StoreFeature/StoreCoordinator.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Builds the least a command needs. The ID doubles as the title, and the action is what tells an
// imported command from another one.
LauncherCommand command(const std::string& id, CommandAction action) {
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::extensions),
                           LauncherCommandPresentation{.title = id}, LauncherCommandContent(), std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), LauncherCommandExecution{std::move(action), false});
}

// The command ID carries the import's ID as a prefix ("list" becomes "tools.list"), while the
// request keeps the two parts apart.
LauncherCommand importedCommand(const std::string& commandID) {
    return command("tools." + commandID, StoreExtensionCommandRequest{.importID = "tools", .commandID = commandID});
}

std::vector<std::string> ids(const std::vector<LauncherCommand>& commands) {
    std::vector<std::string> found;
    for (const auto& each : commands) {
        found.push_back(each.id());
    }
    return found;
}

} // namespace

TEST(LauncherStoreAdapters, ReloadingKeepsOtherCommandsAndTakesTheStoresEnabledImportedCommands) {
    auto client = StoreClient::inert();
    client.loadImportedSummaries = [] { return std::vector<StoreInstalledExtension>{{.id = "tools"}}; };
    client.loadImportedCommands = [](const std::vector<StoreInstalledExtension>&) {
        return std::vector{importedCommand("list"), importedCommand("off")};
    };
    // The name asked about is the bare "off", without the "tools." prefix that the launcher
    // command's ID has.
    client.isCommandEnabled = [](const std::string&, const std::string& commandName) { return commandName != "off"; };
    StoreCoordinator store(client);

    // Of the current commands, calculator is kept because it is not an imported one, and
    // tools.gone is dropped because the store no longer lists it. Of the store's two, tools.list
    // is added and tools.off is left out as disabled, which gives calculator, tools.list.
    const auto reloaded = LauncherStoreAdapters::extensionInput(store).reloadImportedCommands(
        {command("calculator", CommandAction::OpenStore{}), importedCommand("gone")});

    EXPECT_EQ(ids(reloaded), (std::vector<std::string>{"calculator", "tools.list"}));
}

TEST(LauncherStoreAdapters, AChangedFormValueRunsTheFormsRuntimeRequestWithItsValues) {
    std::vector<ExtensionRuntimeRequest> sent;
    auto client = StoreClient::inert();
    client.resolveForm = [](const StoreExtensionFormRequest& request) -> StoreExtensionFormEvent {
        const auto* submission = request.as<StoreExtensionFormRequest::EncodeSubmission>();
        return StoreExtensionFormEvent::Encoded{"{\"name\":\"" + submission->values.at("name") + "\"}"};
    };
    client.runNative = [&sent](const ExtensionRuntimeRequest& request, const CancellationToken&,
                               StoreCompletion<ExtensionRuntimeResult> completion) {
        sent.push_back(request);
        completion(ExtensionRuntimeResult{.message = "updated"});
    };
    StoreCoordinator store(client);
    const auto input = LauncherStoreAdapters::extensionInput(store);
    const ExtensionRuntimeRequest change{.runtimeID = "raycast-import-native",
                                         .itemKind = "form",
                                         .itemID = "tools/note",
                                         .action = "change",
                                         .context = {{"formValuesJSON", "stale"}}};
    // Runs one form change and returns its outcome. `answer` is a local captured by reference, so
    // the completion has to come before updateForm returns; the check below insists on that. An
    // empty outcome means that nothing was run, which is different from a failure.
    const auto update = [&](std::optional<CommandAction> changeAction) {
        std::optional<AsyncResult<std::optional<LauncherExecutionOutcome>>> answer;
        input.updateForm(
            CommandFormDocument{.submitAction = CommandAction::OpenStore{}, .changeAction = std::move(changeAction)},
            {{"name", "Ada"}}, CancellationToken(), [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(answer && !answer->failed());
        return answer->value();
    };

    EXPECT_FALSE(update(std::nullopt)) << "a form that does not react";
    EXPECT_FALSE(update(CommandAction::OpenStore{})) << "a change that is not a runtime request";
    EXPECT_TRUE(sent.empty());

    const auto outcome = update(CommandAction(change));
    // Only the third call reaches the runtime. Its context arrived with "stale" under
    // formValuesJSON and leaves with the encoded form, {"name":"Ada"}.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].context.at("formValuesJSON"), "{\"name\":\"Ada\"}") << "the values replace an earlier entry";
    EXPECT_TRUE(outcome);
}

TEST(LauncherStoreAdapters, AnImportIsDoneOnceItSucceedsOrFails) {
    auto client = StoreClient::inert();
    StoreCoordinator store(client);
    auto provider = LauncherScopeProvider::inert();
    LauncherStoreAdapters::addStore(provider, store);
    std::vector<std::string> seen;
    provider.importExtension(
        {.source = ExtensionImportRequest::Input{"owner/repo"}},
        [&](const StoreImportEvent& event) {
            // Any event other than the start counts as the end, so the test does not depend on
            // which failure is reported.
            seen.push_back(event.is<StoreImportEvent::Started>() ? "started" : "ended");
        },
        [&] { seen.push_back("done"); });
    // The inert client refuses every import.
    ASSERT_GE(seen.size(), 2U);
    // Only the last two entries are compared, since others may come before them. The size check
    // above keeps `end() - 2` within the vector, and the count below rules out a second "done".
    EXPECT_EQ(std::vector(seen.end() - 2, seen.end()), (std::vector<std::string>{"ended", "done"}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "done"), 1);
}
