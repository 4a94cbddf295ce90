/*
 * Drives a StoreCoordinator through an in-memory client and checks three things: the events it
 * answers with, the snapshot it keeps, and the client calls it makes or avoids. The client's
 * callbacks read and write the scripted object they came from, so a test can change a failure or a
 * list after the coordinator is built and the next call meets the new state. The scripted runtime
 * callbacks complete before they return, which lets the tests read answers without an event loop.
 */
#include "StoreFeature/StoreCoordinator.hpp"
#include "StoreRecordSamples.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Enablement and runtimes kept in memory; commands named in `disabled` are off.
struct ScriptedStore {
    // Pairs hold the import ID first and the command ID second, the order in which
    // isCommandEnabled builds its key. A pair that is not listed counts as enabled.
    std::set<std::pair<std::string, std::string>> disabled;
    std::map<std::string, std::string> storedValues;
    // Empty until a write succeeds, so that no write can be told from a write of an empty map.
    std::optional<std::map<std::string, std::string>> writtenValues;
    // While set, a write throws this text and leaves writtenValues as it was.
    std::optional<std::string> writeFailure;
    std::optional<std::string> removalFailure;
    std::vector<StoreInstalledExtension> installed{fullExtension()};
    // Calls that reached the client, in order, as "commands other" or "native Search Issues". An
    // empty log means the coordinator answered by itself.
    std::vector<std::string> runtimeCalls;
    std::vector<std::string> nativeViewQuestions;

    // The callbacks capture this object's address, so it must stay in place and outlive whatever
    // holds the client. Callbacks not replaced here keep what the inert client gives them.
    StoreClient client() {
        auto client = StoreClient::inert();
        client.isCommandEnabled = [this](const std::string& importID, const std::string& command) {
            return !disabled.contains({importID, command});
        };
        client.preferenceValues = [this](const std::string&) { return storedValues; };
        client.writePreferenceValues = [this](const StoreClient::PreferenceValues& values, const std::string&) {
            if (writeFailure) {
                throw std::runtime_error(*writeFailure);
            }
            writtenValues = values;
        };
        client.loadImportedSummaries = [this] { return installed; };
        client.removeImportedExtension = [this](const std::string&) {
            if (removalFailure) {
                throw std::runtime_error(*removalFailure);
            }
            // Drops the whole list, whatever ID was passed. The next loadImportedSummaries call
            // then returns nothing, which is how a removal becomes visible to the coordinator.
            installed.clear();
        };
        client.runtimeCommands = [this](const StoreExtensionCommandRequest& request, const CancellationToken&,
                                        StoreCompletion<std::optional<StoreClient::Commands>> completion) {
            runtimeCalls.push_back("commands " + request.commandID);
            // A present but empty Commands value, which stays distinct from the nullopt that a
            // disabled command gets.
            completion(std::optional<StoreClient::Commands>(StoreClient::Commands{}));
        };
        client.runNative = [this](const ExtensionRuntimeRequest& request, const CancellationToken&,
                                  StoreCompletion<ExtensionRuntimeResult> completion) {
            runtimeCalls.push_back("native " + request.displayName);
            completion(ExtensionRuntimeResult{"ran", std::nullopt, {}, CommandExecutionFeedback::Phase::success});
        };
        client.canOpenNativeView = [this](const StoreExtensionCommandRequest& request) {
            nativeViewQuestions.push_back(request.commandID);
            return true;
        };
        return client;
    }
};

// The answer of a runtime request, or the failure's message.
std::variant<StoreRuntimeEvent, std::string> answer(StoreCoordinator& store, const StoreRuntimeRequest& request) {
    // The completion writes to this local by reference, so it has to run before the function
    // returns. That holds here because the scripted runtimes complete at once.
    std::optional<std::variant<StoreRuntimeEvent, std::string>> answer;
    store.handleRuntimeRequest(request, CancellationToken(), [&](AsyncResult<StoreRuntimeEvent> result) {
        if (result.failed()) {
            answer = result.failure().message();
        } else {
            answer = result.value();
        }
    });
    EXPECT_TRUE(answer) << "answered at once";
    // EXPECT_TRUE does not stop the test, so a missing answer becomes a text that differs from the
    // expected one instead of an access to an empty optional.
    return answer.value_or(std::string("no answer"));
}

// Identity, title and the rest are fixed, so two commands made here differ only in their action,
// and comparing lists of them compares actions.
LauncherCommand commandRunning(CommandAction action) {
    return LauncherCommand(LauncherCommandIdentity("command", CommandCategory::extensions),
                           LauncherCommandPresentation{.title = "Command"}, LauncherCommandContent(), std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), LauncherCommandExecution{std::move(action), false});
}

} // namespace

// The count separates two paths. Setting a snapshot equal to the current one adds nothing, both
// for the default one at the start and for the loaded one at the end. start() and the reload bring
// the count to 2 although both load the same list.
TEST(StoreCoordinator, EqualSnapshotIsStoredSilentlyWhileOwnChangesAlwaysNotify) {
    ScriptedStore scripted;
    StoreCoordinator store(scripted.client());
    int notifications = 0;
    const auto connection = store.snapshotChanged.connect([&] { ++notifications; });

    store.setSnapshot(StoreSnapshot{});
    EXPECT_EQ(notifications, 0);
    store.start();
    store.reloadImportedExtensions();
    EXPECT_EQ(notifications, 2) << "a reload with the same list still notifies";
    EXPECT_EQ(store.snapshot().importedExtensions, scripted.installed);
    store.setSnapshot(store.snapshot());
    EXPECT_EQ(notifications, 2);
}

// The submitted values are laid over the stored ones: "token" changes from "old" to "new", while
// "units" was not submitted and is still written as "metric". Leaving out the merge would lose
// settings the caller did not mention. A failed write puts the exception's text in both the event
// and importMessage, and the revision stays at 1.
TEST(StoreCoordinator, SavingMergesOverStoredValuesAndRaisesTheRevisionOnce) {
    ScriptedStore scripted;
    scripted.storedValues = {{"token", "old"}, {"units", "metric"}};
    StoreCoordinator store(scripted.client());
    const auto extension = fullExtension();

    const auto saved = store.savePreferences({extension, {{"token", "new"}}});

    EXPECT_EQ(saved, StorePreferenceEvent(StorePreferenceEvent::Saved{"Updated Tools preferences"}));
    EXPECT_EQ(scripted.writtenValues, (std::map<std::string, std::string>{{"token", "new"}, {"units", "metric"}}));
    EXPECT_EQ(store.snapshot().preferencesRevision, 1);
    EXPECT_EQ(store.snapshot().importMessage, "Updated Tools preferences");

    scripted.writeFailure = "The preferences file is read-only.";
    const auto failed = store.savePreferences({extension, {{"token", "newer"}}});
    EXPECT_EQ(failed, StorePreferenceEvent(StorePreferenceEvent::Failed{"The preferences file is read-only."}));
    EXPECT_EQ(store.snapshot().preferencesRevision, 1);
    EXPECT_EQ(store.snapshot().importMessage, "The preferences file is read-only.");
}

TEST(StoreCoordinator, RemovalReloadsOnSuccessAndKeepsTheListOnFailure) {
    ScriptedStore scripted;
    scripted.removalFailure = "The import folder is busy.";
    StoreCoordinator store(scripted.client());
    // Fills the snapshot's list first, so that the failed removal has something to keep.
    store.start();
    const auto extension = fullExtension();

    EXPECT_EQ(store.removeExtension(extension),
              StoreRemovalEvent(StoreRemovalEvent::Failed{"The import folder is busy."}));
    EXPECT_EQ(store.snapshot().importedExtensions, std::vector<StoreInstalledExtension>{extension});
    EXPECT_EQ(store.snapshot().importMessage, "The import folder is busy.");

    // The client looks at this field on every call, so the same coordinator can now remove the
    // extension.
    scripted.removalFailure.reset();
    EXPECT_EQ(store.removeExtension(extension),
              StoreRemovalEvent(StoreRemovalEvent::Removed{extension, "Removed Tools"}));
    EXPECT_TRUE(store.snapshot().importedExtensions.empty());
}

// A native request is matched by the "importID" in its context together with "commandID", or with
// "commandName" if there is no "commandID". Without an import ID, or with neither command key,
// nothing can be looked up and the request runs. A disabled native command fails with a message,
// whereas a disabled request for extension commands succeeds with nullopt.
TEST(StoreCoordinator, DisabledCommandsAreRefusedOrAnsweredWithoutAskingARuntime) {
    const auto native = [](std::map<std::string, std::string> context) {
        return StoreRuntimeRequest(StoreRuntimeRequest::Native{
            {.runtimeID = "raycast-import-native", .displayName = "Search Issues", .context = std::move(context)}});
    };
    const auto commands = [](std::string commandID) {
        return StoreRuntimeRequest(
            StoreRuntimeRequest::ExtensionCommands{{.importID = "tools", .commandID = std::move(commandID)}});
    };
    const StoreRuntimeEvent ran =
        StoreRuntimeEvent::NativeResult{{"ran", std::nullopt, {}, CommandExecutionFeedback::Phase::success}};
    const std::string refused = "Search Issues is disabled in Settings.";
    // With ("tools", "issues") disabled, commandID "issues" beside commandName "other" is refused,
    // but commandID "other" beside commandName "issues" runs: the ID decides as soon as it is
    // present.
    const struct Case {
        StoreRuntimeRequest request;
        std::variant<StoreRuntimeEvent, std::string> answer;
        std::vector<std::string> runtimeCalls;
    } cases[] = {
        {native({{"importID", "tools"}, {"commandName", "issues"}}), refused, {}},
        {native({{"importID", "tools"}, {"commandID", "issues"}, {"commandName", "other"}}), refused, {}},
        {native({{"importID", "tools"}, {"commandID", "other"}, {"commandName", "issues"}}),
         ran,
         {"native Search Issues"}},
        {native({{"commandName", "issues"}}), ran, {"native Search Issues"}},
        {native({{"importID", "tools"}}), ran, {"native Search Issues"}},
        {commands("issues"), StoreRuntimeEvent::Commands{std::nullopt}, {}},
        {commands("other"), StoreRuntimeEvent::Commands{StoreClient::Commands{}}, {"commands other"}},
    };
    for (const auto& c : cases) {
        // A new script for each case keeps runtimeCalls free of entries from the case before.
        ScriptedStore scripted;
        scripted.disabled = {{"tools", "issues"}};
        StoreCoordinator store(scripted.client());

        EXPECT_EQ(answer(store, c.request), c.answer);
        EXPECT_EQ(scripted.runtimeCalls, c.runtimeCalls);
    }
}

// Filtering keeps the remaining commands in their order, and an action that is not an extension
// command, such as OpenStore, passes through because it has no import and command pair to check.
TEST(StoreCoordinator, SwitchedOffCommandsLeaveTheListAndOpenNoNativeView) {
    ScriptedStore scripted;
    scripted.disabled = {{"tools", "issues"}};
    const auto request = [](std::string commandID) {
        return StoreExtensionCommandRequest{.importID = "tools", .commandID = std::move(commandID)};
    };
    const std::vector<LauncherCommand> imported{commandRunning(request("issues")), commandRunning(request("search")),
                                                commandRunning(CommandAction::OpenStore{})};
    auto client = scripted.client();
    // Ignores the extensions it is given, which is why the call below can pass an empty list. It
    // refers to the local list, so that list is declared before the coordinator.
    client.loadImportedCommands = [&](const std::vector<StoreInstalledExtension>&) { return imported; };
    StoreCoordinator store(client);

    EXPECT_EQ(store.enabledImportedCommands({}), (std::vector<LauncherCommand>{imported[1], imported[2]}));
    EXPECT_FALSE(store.canOpenNativeView(request("issues")));
    EXPECT_TRUE(store.canOpenNativeView(request("search")));
    EXPECT_EQ(scripted.nativeViewQuestions, std::vector<std::string>{"search"}) << "a disabled command asks nothing";
}

// The success text uses the command's title, "Search Issues", not its ID "issues". Unlike saving
// preferences or removing an extension, neither outcome is put in importMessage, so the snapshot
// still equals a default one.
TEST(StoreCoordinator, EnablementAnswersNameTheNewStateAndLeaveTheSnapshot) {
    ScriptedStore scripted;
    auto client = scripted.client();
    // Fails only when switching off, so one client covers both the success and the failure path.
    client.setCommandEnabled = [](bool enabled, const std::string&, const std::string&) {
        if (!enabled) {
            throw std::runtime_error("Settings could not be saved.");
        }
    };
    StoreCoordinator store(client);
    const auto extension = fullExtension();
    auto command = minimalCommand("issues");
    command.title = "Search Issues";

    EXPECT_EQ(store.setCommandEnabled(true, command, extension),
              StoreCommandEnablementEvent(StoreCommandEnablementEvent::Updated{"Enabled Search Issues"}));
    EXPECT_EQ(store.setCommandEnabled(false, command, extension),
              StoreCommandEnablementEvent(StoreCommandEnablementEvent::Failed{"Settings could not be saved."}));
    EXPECT_EQ(store.snapshot(), StoreSnapshot{});
}
