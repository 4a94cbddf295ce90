/*
 * Exercises what store extensions ask of the launcher beyond drawing rows: subtitles, launches of
 * other commands, settings pages, background work and desktop opens. The fixture classes differ in
 * the extension folder they select, and share the loading and running helpers of their base. A
 * test typically opens a command, then reads the result, the freshly listed row or the recorded
 * effects. Several tests depend on the order of their steps, because one command changes stored
 * state that the next one reads.
 */
#include "ImportedJavaScriptRegistryTest.hpp"
#include "KestrovaneCommandKit/CommandScopeLaunch.hpp"
#include "KestrovaneCommandKit/CommandScopeMessage.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

std::filesystem::path storeFixture(const char* name) {
    return std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "store" / name;
}

// The "habit-tracker" fixture: commands that set their own subtitle, launch one
// another (a list as it loads, too), read their names, open their settings and
// offer a list's own actions.
class ImportNativeStoreInterfacesTest : public ImportedJavaScriptRegistryTest {
protected:
    // Chosen before SetUp runs, as the base prepares its import there.
    ImportNativeStoreInterfacesTest() { extensionFolder = storeFixture("habit-tracker"); }

    // Looks the row up anew at each call, so a subtitle written by a command that has just run is
    // seen. The fallback text keeps a missing command distinct from one with an empty subtitle.
    [[nodiscard]] std::string listedSubtitle(const std::string& command) const {
        const auto row = listedRow(imported, command);
        return row ? row->presentation().subtitle : "(not listed)";
    }
};

// The "caffeinate" fixture: commands that leave failing work behind them.
class ImportNativeUnawaitedFailuresTest : public ImportedJavaScriptRegistryTest {
protected:
    ImportNativeUnawaitedFailuresTest() { extensionFolder = storeFixture("caffeinate"); }
};

// The "desk-shortcuts" fixture: commands that show a file in the file manager and open a page.
class ImportNativeDesktopEffectsTest : public ImportedJavaScriptRegistryTest {
protected:
    ImportNativeDesktopEffectsTest() { extensionFolder = storeFixture("desk-shortcuts"); }
};

} // namespace

// Follows the count from 0 to 1 and back: increment replaces its listed subtitle with "1 today",
// and decrement then brings the count to 0, which restores the manifest's "Counter".
TEST_F(ImportNativeStoreInterfacesTest, ACommandSetsTheSubtitleItIsListedWithAndGivesItBack) {
    EXPECT_EQ(listedSubtitle("increment"), "Counter") << "the manifest's own";
    const auto counted = opened("increment");
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->message, "Count: 1");
    EXPECT_EQ(listedSubtitle("increment"), "1 today");
    EXPECT_EQ(listedSubtitle("decrement"), "Habit Tracker") << "only the command that set it changes";

    const auto undone = opened("decrement");
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->message, "Count: 0") << "the command launched in the background shows what it did";
    EXPECT_TRUE(undone->effects.contains(ExtensionRuntimeEffect::showHUD));
    EXPECT_EQ(listedSubtitle("increment"), "Counter") << "a subtitle of null gives the command its own back";
}

TEST_F(ImportNativeStoreInterfacesTest, ACommandLaunchesAnotherOfItsExtensionWithTheContextItGives) {
    // Raises the count first, so that increment is listed as "1 today" and its return to "Counter"
    // below proves that the reset took effect.
    ASSERT_TRUE(opened("increment"));
    const auto reset = opened("reset");
    ASSERT_TRUE(reset && reset->launch) << "the run hands over to the command it launched";
    EXPECT_EQ(listedSubtitle("increment"), "Counter") << "its launch in the background ran first";
    EXPECT_FALSE(reset->effects.contains(ExtensionRuntimeEffect::showHUD)) << "the launched view is what shows";

    // The handed-over row holds a request to open a store command, not a runtime request, so it
    // goes through load and not through run. The reference belongs to `reset`, so it stays valid
    // when load replaces `rows`.
    const auto& launched = *reset->launch->execution().action.as<StoreExtensionCommandRequest>();
    EXPECT_EQ(launched.commandID, "habits");
    EXPECT_EQ(reset->launch->presentation().title, "Habits");
    ASSERT_TRUE(load(launched));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].presentation().title, "No habits yet");
    // The placeholder is read from the context of the row's request, which is where the search
    // field's text travels.
    EXPECT_EQ(requestOf(rows[0]).context.at("scopeSearchPlaceholder"), "Started again")
        << "the launch context reached the launched command";
}

TEST_F(ImportNativeStoreInterfacesTest, ALaunchThatCannotBeMadeFailsTheRunWithOneSentence) {
    // The expected sentence is the whole failure message, so text added around it would fail the
    // test too.
    EXPECT_EQ(failureOfRunning("other-tracker"),
              "Kestrovane lets a command launch only the other commands of its own extension.");
}

TEST_F(ImportNativeStoreInterfacesTest, ACommandTurnedOffInSettingsIsNotLaunched) {
    // The failure names the command that was to be launched, by its title: turning off "increment"
    // makes decrement fail with "Log Habit".
    const struct {
        const char* turnedOff;
        const char* launching;
        const char* failure;
    } cases[] = {
        {"habits", "reset", "Habits is disabled in Settings."},
        {"increment", "decrement", "Log Habit is disabled in Settings."},
    };
    for (const auto& [off, launching, failure] : cases) {
        // Assigned, not inserted, so the command turned off by the case before is on again. The
        // registry's callback reads the set when it is asked, so no new registry is needed.
        turnedOff = {off};
        EXPECT_EQ(failureOfRunning(launching), failure) << launching;
    }
    EXPECT_EQ(listedSubtitle("increment"), "Counter") << "the command turned off did not run";
}

TEST_F(ImportNativeStoreInterfacesTest, AListMakesTheLaunchesItAsksForWhileItLoads) {
    ASSERT_TRUE(load(request("check-in")));
    // The launch and the message both arrive among the loaded rows, so they are taken out here,
    // before the next load replaces them.
    const auto launch = CommandScopeLaunch::takeFrom(rows);
    ASSERT_TRUE(launch) << "with no habits kept, the list hands over to the habits";
    EXPECT_EQ(CommandScopeMessage::takeFrom(rows), (CommandScopeMessage{"Count: 1"}))
        << "what the command it launched in the background said";
    // Shows that the background launch really ran increment and did not merely report a message.
    EXPECT_EQ(listedSubtitle("increment"), "1 today");

    // Refers to `launch`, a local that outlives the reload of `rows` in the next step.
    const auto& launched = *launch->command.execution().action.as<StoreExtensionCommandRequest>();
    EXPECT_EQ(launched.commandID, "habits");
    ASSERT_TRUE(load(launched));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(requestOf(rows[0]).context.at("scopeSearchPlaceholder"), "Add a habit to check in");
}

TEST_F(ImportNativeStoreInterfacesTest, AListReadsTheNamesOfItsCommandAndExtensionFromTheEnvironment) {
    // Loads the empty list for the row that offers "Add Reading"; running that action keeps a
    // habit, without which check-in would hand over to the habits list.
    ASSERT_EQ(titles("habits", std::nullopt).size(), 1U);
    ASSERT_TRUE(run(requestOf(*action(rows[0], "Add Reading"))));
    ASSERT_TRUE(load(request("check-in")));
    EXPECT_FALSE(CommandScopeLaunch::takeFrom(rows)) << "with a habit kept, the list stays";
    EXPECT_TRUE(CommandScopeMessage::takeFrom(rows));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].presentation().title, "Reading");
    // The title comes from the kept habit, while the subtitle is the name of the running command
    // and the placeholder holds the extension's names, which shows both sources in one row.
    EXPECT_EQ(rows[0].presentation().subtitle, "check-in");
    EXPECT_EQ(requestOf(rows[0]).context.at("scopeSearchPlaceholder"), "Check in with habit-tracker by kestrovane");
}

TEST_F(ImportNativeStoreInterfacesTest, AnEmptyListOffersItsOwnActionsOnItsRowAndRunsTheFirstOnReturn) {
    ASSERT_EQ(titles("habits", std::nullopt), std::vector<std::string>{"No habits yet"});
    std::vector<std::string> offered;
    // Collected in the order the registry gives them, as the comparison below covers order as well
    // as content.
    for (const auto& each : registry->actions(rows[0])) {
        offered.push_back(each.title);
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Add Reading", "Open Tracker Settings"}));

    // Runs the request of the row itself, not one looked up by title. "Reading" in the reloaded
    // list shows that it was the first action, "Add Reading".
    const auto added = run(requestOf(rows[0]));
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->effects.contains(ExtensionRuntimeEffect::refreshScope));
    // The run asks for a refresh but does not load the rows itself. The test does what the
    // launcher would: it sends the command's request again, with an empty query, marked as a
    // refresh.
    auto refresh = request("habits", "");
    refresh.context["scopeLoad"] = "refresh";
    ASSERT_TRUE(load(refresh));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].presentation().title, "Reading");
}

TEST_F(ImportNativeStoreInterfacesTest, OpeningPreferencesShowsTheExtensionsSettingsPage) {
    // The two steps give the two forms of a settings entry, in this order: the import id with
    // ":habit-settings", then the import id alone.
    ASSERT_TRUE(opened("habit-settings"));
    ASSERT_EQ(titles("habits", std::nullopt).size(), 1U);
    const auto settings = action(rows[0], "Open Tracker Settings");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(run(requestOf(*settings)));
    EXPECT_EQ(settingsShown, (std::vector<std::string>{imported.id + ":habit-settings", imported.id}))
        << "a command with preferences of its own opens them; the extension's page otherwise";
}

TEST_F(ImportNativeUnawaitedFailuresTest, WorkTheCommandLeftRunningThatFailsFailsTheRun) {
    const struct {
        const char* command;
        const char* failure;
    } cases[] = {
        {"caffeinate", "The command ran osascript, which is not installed."},
        {"decaffeinate", "The caffeinate session could not be stopped."},
    };
    for (const auto& [command, failure] : cases) {
        // failureOfRunning gives an empty string when a run succeeds, so a command that reported
        // success before its leftover work failed would not match.
        EXPECT_EQ(failureOfRunning(command), failure) << command << ": its success message is not shown";
    }
}

// A refused open is still an answered run: the result carries the desktop's reason as its message
// and the failure phase. That is why opened is used here, and not failureOfRunning.
TEST_F(ImportNativeDesktopEffectsTest, WhatTheDesktopCouldNotOpenFailsTheRunWithItsReason) {
    using Phase = CommandExecutionFeedback::Phase;
    const struct {
        const char* command;
        std::optional<std::string> openFailure;
        std::string message;
        Phase phase;
    } cases[] = {
        {"reveal-notes", std::nullopt, "Revealed notes", Phase::success},
        {"reveal-notes", "No file manager is installed to open folders.",
         "No file manager is installed to open folders.", Phase::failure},
        {"open-handbook", "No application is set to open web addresses.",
         "No application is set to open web addresses.", Phase::failure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Set before the command opens, because the recorded open effect reads it at the moment it
        // is called.
        openFailure = c.openFailure;
        const auto result = opened(c.command);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->message, c.message);
        EXPECT_EQ(result->feedbackPhase, c.phase);
    }
    // Refused opens count too, since the target is recorded before the reason is reported: two
    // reveals and one web page make three.
    EXPECT_EQ(openedTargets.size(), 3U);
    EXPECT_TRUE(openedTargets.front().ends_with("/Documents"))
        << "the folder that holds the notes: " << openedTargets.front();
    EXPECT_EQ(openedTargets.back(), "https://handbook.example.com/start");
}
