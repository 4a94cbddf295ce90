/*
 * Checks that SettingsModel keeps its copy of the store, the login item and the folder errors in
 * step with the clients, and how often it notifies while doing so. Each test fills a harness, lets
 * the model read it, acts, and then compares the model's state with what the clients recorded.
 * Data set on the harness after construction is unknown to the model until a reload or a change
 * signal, so most tests call reloadSnapshot first. Counters are connected after that step where
 * the loading itself should not be counted.
 */
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Connects to the signals on construction, so only what fires afterwards is counted. The counts
// add up over the whole test and are not reset between steps.
struct ModelCounters {
    explicit ModelCounters(SettingsModel& model)
        : snapshot(model.snapshotChanged), loginItem(model.loginItemChanged),
          preferences(model.preferencesByExtensionIDChanged), values(model.preferenceValuesByExtensionIDChanged),
          commands(model.commandEnabledByExtensionIDChanged), commandError(model.commandEnablementErrorChanged),
          preferenceError(model.storePreferenceErrorChanged) {}

    // The order is fixed: snapshot, login item, preferences, values, commands, command error,
    // preference error. The expected vectors rely on it.
    [[nodiscard]] std::vector<int> counts() const {
        return {snapshot.count(), loginItem.count(),    preferences.count(),    values.count(),
                commands.count(), commandError.count(), preferenceError.count()};
    }

    SignalCounter snapshot, loginItem, preferences, values, commands, commandError, preferenceError;
};

} // namespace

// Pins the number of notifications for each kind of synchronisation, so that extra or missing ones
// are noticed even when the final state is right.
TEST(SettingsModelTests, NotificationsOfSynchronisation) {
    struct Case {
        const char* name;
        std::vector<StoreInstalledExtension> installedBefore;
        std::function<void(SettingsHarness&)> act;
        // snapshot, login item, the three maps, the two error texts
        std::vector<int> counts;
    };
    // The map counts follow the number of extensions touched, not the number of real changes. One
    // unchanged extension gives 1 for each map, none gives 0, and keeping "a" while dropping "b"
    // gives 2. The snapshot signals once in each case.
    const std::vector<Case> cases = {
        {"reload finding nothing changed",
         {extension("a", {command("one")})},
         [](auto& harness) { harness.model->reload([] {}); },
         {1, 0, 1, 1, 1, 0, 0}},
        {"no extensions at all", {}, [](auto& harness) { harness.model->reload([] {}); }, {1, 0, 0, 0, 0, 0, 0}},
        {"an extension dropped by the store",
         {extension("a"), extension("b")},
         [](auto& harness) {
             // The list shrinks without a store signal, so the model has to find the loss by
             // comparing when it reloads.
             harness.installed.pop_back();
             harness.model->reloadSnapshot();
         },
         {1, 0, 2, 2, 2, 0, 0}},
        {"a hot-key status",
         {},
         [](auto& harness) { harness.model->updateConfettiHotKeyStatus("Off"); },
         {1, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, installedBefore, act, counts] : cases) {
        SettingsHarness harness;
        harness.installed = installedBefore;
        // Brings the model to the starting list before the counters exist, so that only the action
        // under test is counted.
        harness.model->reloadSnapshot();
        ModelCounters counters(*harness.model);
        act(harness);
        // Completes the calendar request that a full reload leaves waiting; for the other actions
        // there is nothing to complete.
        harness.finishCalendars();
        EXPECT_EQ(counters.counts(), counts) << name;
        // Both maps hold one entry for each installed extension, even one without preferences or
        // commands, and none for a dropped one.
        EXPECT_EQ(harness.model->preferencesByExtensionID().size(), harness.installed.size()) << name;
        EXPECT_EQ(harness.model->commandEnabledByExtensionID().size(), harness.installed.size()) << name;
    }
}

TEST(SettingsModelTests, TheFirstCommandOfANameDecidesAndTheStoreIsAskedOnce) {
    SettingsHarness harness;
    // Stored by command name, so this one flag covers both commands named "run".
    harness.enabled[{"a", "run"}] = false;
    harness.installed = {extension("a", {command("run", "first"), command("run", "second"), command("other")})};
    harness.model->reloadSnapshot();
    // Three commands lead to two questions: "first" is asked for "run", "second" is skipped, and
    // the empty title belongs to "other".
    EXPECT_EQ(harness.enablementQuestions,
              (std::vector<std::pair<std::string, std::string>>{{"a", "first"}, {"a", ""}}));
    EXPECT_FALSE(harness.model->isCommandEnabled(command("run", "second"), harness.installed[0]));
    EXPECT_TRUE(harness.model->isCommandEnabled(command("other"), harness.installed[0]));
    // An extension the model has not loaded reads as switched off, although the store would call
    // an unlisted command enabled. The answer comes from the model's own map.
    EXPECT_FALSE(harness.model->isCommandEnabled(command("other"), extension("unknown")));
    EXPECT_EQ(harness.model->preferenceValue("name", extension("unknown"), "fallback"), "fallback");
}

TEST(SettingsModelTests, ARefusedPreferenceRollsBackAndSetsTheError) {
    SettingsHarness harness;
    harness.installed = {extension("a")};
    harness.storedValues["a"] = {{"kept", "1"}};
    harness.model->reloadSnapshot();
    // A copy, so the later calls do not depend on the harness list.
    const auto item = harness.installed[0];

    harness.storeSaves = false;
    // The value comes first and the name second. "token" is new and "kept" already has a value, so
    // the two calls cover both kinds of rollback.
    harness.model->savePreferenceValues("secret", "token", item);
    harness.model->savePreferenceValues("2", "kept", item);
    // Only the changed preference is sent each time, not the whole set of values.
    EXPECT_EQ(harness.sentValues,
              (std::vector<SettingsStoreClient::PreferenceValues>{{{"token", "secret"}}, {{"kept", "2"}}}));
    // The refused new name is gone again, not left empty, and the refused change is back at "1".
    EXPECT_EQ(harness.model->preferenceValuesByExtensionID().at("a"),
              (SettingsStoreClient::PreferenceValues{{"kept", "1"}}));
    EXPECT_EQ(harness.model->storePreferenceError(), SettingsModel::preferenceNotSavedMessage);

    harness.storeSaves = true;
    // A save that succeeds also clears the message left by the refused ones.
    harness.model->savePreferenceValues("abc", "token", item);
    EXPECT_EQ(harness.model->storePreferenceError(), std::nullopt);
    EXPECT_EQ(harness.model->preferenceValue("token", item, ""), "abc");
    EXPECT_EQ(harness.storedValues["a"], (SettingsStoreClient::PreferenceValues{{"kept", "1"}, {"token", "abc"}}));
}

TEST(SettingsModelTests, AFailedToggleLeavesTheSwitchAndALaterSuccessClearsTheMessage) {
    SettingsHarness harness;
    harness.installed = {extension("a", {command("run")})};
    harness.model->reloadSnapshot();
    const auto item = harness.installed[0];
    ModelCounters counters(*harness.model);

    harness.toggleFailure = "The command could not be switched off.";
    harness.model->setCommandEnabled(false, command("run"), item);
    EXPECT_TRUE(harness.model->isCommandEnabled(command("run"), item));
    EXPECT_EQ(harness.model->commandEnablementError(), "The command could not be switched off.");
    // Only the error text signals. The commands map stays silent because the switch did not move.
    EXPECT_EQ(counters.counts(), (std::vector<int>{0, 0, 0, 0, 0, 1, 0}));

    harness.toggleFailure = std::nullopt;
    harness.model->setCommandEnabled(false, command("run"), item);
    EXPECT_FALSE(harness.model->isCommandEnabled(command("run"), item));
    EXPECT_EQ(harness.model->commandEnablementError(), std::nullopt);
    // Totals since the start of the test. The error signalled twice, once when set and once when
    // cleared. The successful toggle also signalled the snapshot and each map once, with one more
    // for the commands map.
    EXPECT_EQ(counters.counts(), (std::vector<int>{1, 0, 1, 1, 2, 2, 0}));
}

TEST(SettingsModelTests, TheLoginSwitchAlwaysShowsWhatTheSystemReports) {
    SettingsHarness harness;
    ModelCounters counters(*harness.model);
    harness.model->setLoginItemEnabled(true);
    // The "Enabled" text comes from the login client, so the model shows what was read back and
    // not merely the requested flag.
    EXPECT_EQ(harness.model->loginItem(), (SettingsLoginItemSnapshot{true, "Enabled"}));

    harness.loginFailure = "Could not write ~/.config/autostart/kestrovane.desktop: Permission denied";
    harness.model->setLoginItemEnabled(false);
    // The exception's text becomes the error, and the exception itself does not leave the setter.
    EXPECT_EQ(harness.model->loginItemError(), harness.loginFailure);
    EXPECT_EQ(harness.model->loginItem(), (SettingsLoginItemSnapshot{true, "Enabled"}));

    harness.loginFailure = std::nullopt;
    harness.model->setLoginItemEnabled(false);
    EXPECT_EQ(harness.model->loginItemError(), std::nullopt);
    EXPECT_EQ(harness.model->loginItem(), (SettingsLoginItemSnapshot{false, "Off"}));
    // Three attempts but two notifications: the failed one leaves the login item equal to what it
    // was, so it is not announced.
    EXPECT_EQ(counters.counts()[1], 2);
}

TEST(SettingsModelTests, RemovalDropsTheEntriesAndTheReloadAfterwardsFollowsTheStore) {
    SettingsHarness harness;
    harness.installed = {extension("a", {command("run")}), extension("b")};
    harness.model->reloadSnapshot();
    harness.model->removeStoreExtension(harness.installed[0]);
    // The harness store sends no change signal on removal, so the model has to update its list and
    // maps itself.
    EXPECT_EQ(harness.model->snapshot().installedStoreExtensions.size(), 1U);
    EXPECT_FALSE(harness.model->commandEnabledByExtensionID().contains("a"));
    EXPECT_TRUE(harness.model->commandEnabledByExtensionID().contains("b"));
}

TEST(SettingsModelTests, AReloadReadsEveryPaneAndFillsTheCalendarsOnlyThen) {
    SettingsHarness harness;
    // Construction loads a snapshot but asks for no calendars; that request comes with the first
    // reload.
    EXPECT_TRUE(harness.pendingCalendars.empty());
    bool reloaded = false;
    harness.model->reload([&] { reloaded = true; });
    // The completion waits for the calendar answer, so the caller is not told too early that
    // everything is loaded.
    EXPECT_FALSE(reloaded);
    EXPECT_TRUE(harness.model->calendar().isLoading());
    harness.finishCalendars();
    EXPECT_TRUE(reloaded);
    EXPECT_FALSE(harness.model->calendar().isLoading());
    // One load from construction and one from the reload.
    EXPECT_EQ(harness.snapshotLoads, 2);

    harness.model->refreshIndex();
    harness.model->resetOnboarding();
    harness.model->showShortcutSetup();
    // The only "reloadStore" comes from refreshIndex, ahead of "refresh", so the store is read
    // again before the index is rebuilt. The full reload above adds no entry.
    EXPECT_EQ(harness.calls,
              (std::vector<std::string>{"reloadStore", "refresh", "resetOnboarding", "showShortcutSetup"}));
    EXPECT_EQ(harness.model->extensionsDirectoryDisplayPath(), "~/.kestrovane/extensions");
}

// An extension imported, removed or updated by another path (the command line, a
// deep link) shows as soon as the store says so, and a refresh reads the store again.
TEST(SettingsModelTests, TheExtensionsFollowTheStoreWhateverChangedIt) {
    SettingsHarness harness;
    // Joins ID and title so that a changed title shows up as well as an added or removed
    // extension.
    const auto listed = [&harness] {
        std::vector<std::string> ids;
        for (const auto& item : harness.model->snapshot().installedStoreExtensions) {
            ids.push_back(item.id + " " + item.title);
        }
        return ids;
    };
    EXPECT_TRUE(listed().empty());

    harness.installed = {extension("weather")};
    // Set before the signal, because the model reads the declarations while it handles the signal.
    harness.declarations["weather"] = {StoreExtensionPreference{.name = "units"}};
    harness.storeChanged.emit();
    EXPECT_EQ(listed(), std::vector<std::string>{"weather weather"});
    EXPECT_EQ(harness.model->preferencesByExtensionID().at("weather").size(), 1u) << "and can be configured";

    // Changed without a signal. The refresh makes the store reload, which emits storeChanged, and
    // that brings the new title into the model.
    harness.installed.front().title = "Weather Now";
    harness.model->refreshIndex();
    EXPECT_EQ(listed(), std::vector<std::string>{"weather Weather Now"});
    EXPECT_EQ(harness.calls, (std::vector<std::string>{"reloadStore", "refresh"}));

    harness.installed.clear();
    harness.storeChanged.emit();
    EXPECT_TRUE(listed().empty());
    EXPECT_FALSE(harness.model->preferencesByExtensionID().contains("weather"));
}

TEST(SettingsModelTests, AFolderThatDoesNotOpenSaysWhyForItsOwnButtonUntilTheNextTry) {
    SettingsHarness harness;
    harness.installed = {extension("a", {command("run")})};
    // Counts changes of the failure in both directions, set and cleared.
    SignalCounter failures(harness.model->folderFailureChanged);
    using Folder = SettingsFolderFailure::Folder;

    harness.folderFailure = "No file manager is installed to open folders.";
    harness.model->openExtensionsDirectory();
    // The failure carries the folder it belongs to, since the same text can come from any of the
    // three buttons.
    EXPECT_EQ(harness.model->folderFailure(),
              (SettingsFolderFailure{Folder::extensions, "No file manager is installed to open folders."}));
    harness.model->openImportDirectory(harness.installed[0]);
    EXPECT_EQ(harness.model->folderFailure(),
              (SettingsFolderFailure{Folder::importBuild, "No file manager is installed to open folders."}));

    harness.folderFailure = std::nullopt;
    harness.model->openImportsDirectory();
    EXPECT_FALSE(harness.model->folderFailure());
    EXPECT_EQ(harness.calls, (std::vector<std::string>{"openExtensionsDirectory", "open a", "openImportsDirectory"}));

    harness.folderFailure = "No file manager is installed to open folders.";
    harness.model->openImportsDirectory();
    harness.model->clearStoreErrors();
    EXPECT_FALSE(harness.model->folderFailure()) << "dismissing the alert clears it";
    // The first failure sets it (1). The next try clears the old one (2) and sets its own (3), and
    // the successful try clears that (4). The last failure sets it again (5) and dismissing clears
    // it (6). Clearing when nothing is set does not count.
    EXPECT_EQ(failures.count(), 6);
}
