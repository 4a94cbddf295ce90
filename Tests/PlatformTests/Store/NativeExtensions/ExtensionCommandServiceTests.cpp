/*
 * Drives ExtensionCommandService with real child processes: extensions are folders written to a
 * temporary data root, and each starts a fake extension whose behaviour is picked by a mode word.
 * The harness turns the service's callbacks into plain return values by running the main executor
 * until the answer is there. Loading comes first in most tests, because the service runs commands
 * just for extensions it has loaded. Time for requests comes from a fake clock, so a timeout
 * happens when a test advances it. After each test the service is destroyed and no child may be
 * left.
 */
#include "NativeExtensionTestSupport.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Store/NativeExtensions/ExtensionCommandService.hpp"
#include "Support/ShippedSymbols.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include "KestrovaneCommandKitTests/LauncherCommandLists.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <gtest/gtest.h>

#include <csignal>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// Extensions in a data root, each a folder with a manifest that runs the fake
// extension through a shell script of its own (so touching it changes only it).
struct ServiceHarness {
    // Writing to a child that has already exited raises SIGPIPE, which would by default end the
    // test process. When it is ignored, the write fails with an error instead.
    ServiceHarness() { std::signal(SIGPIPE, SIG_IGN); } // as the application does

    TemporaryDirectory folder;
    KestrovaneDirectories directories{folder.path() / ".kestrovane"};
    LiveStoreFileSystem fileSystem;
    FakeClock clock;
    WaitingExecutor main{clock};
    ThreadWorkerPool pool{2};
    // Declared last so that it is destroyed first, while the file system, executor and pool it was
    // given still exist. It is held by pointer so that a test can end it earlier.
    std::unique_ptr<ExtensionCommandService> service =
        std::make_unique<ExtensionCommandService>(directories, fileSystem, main, pool);

    // Writes the manifest and the script, plus commands.json if given; without that file the fake
    // lists a single command, hello. The ID and name are pasted into the JSON as they are, so they
    // must not contain quotes or backslashes.
    fs::path install(const std::string& id, const std::string& name, const std::string& mode,
                     const std::optional<std::string>& commandsJSON = std::nullopt) {
        const auto extension = directories.root / "extensions" / id;
        writeFile(extension / "extension.json", "{\"schemaVersion\": 1, \"id\": \"" + id + "\", \"name\": \"" + name +
                                                    "\", \"version\": \"1\", \"executable\": \"./run\"}");
        // exec replaces the shell with the fake extension, so the process the service started is
        // the fake itself. Process IDs and child counts in the tests depend on that.
        writeFile(extension / "run", std::string("#!/bin/sh\nexec '") + KESTROVANE_FAKE_EXTENSION + "' " + mode + "\n");
        // The script is started directly as the manifest's executable, so it needs the execute
        // permission.
        fs::permissions(extension / "run", fs::perms::owner_all);
        if (commandsJSON) {
            writeFile(extension / "commands.json", *commandsJSON);
        }
        return extension;
    }

    // Runs the main executor until the callback has stored the list. If no answer comes, the
    // expectation fails and the caller gets an empty list, so a test expecting no commands still
    // reports the problem.
    std::vector<LauncherCommand> load() {
        std::optional<std::vector<LauncherCommand>> commands;
        service->loadCommands({}, [&](std::vector<LauncherCommand> loaded) { commands = std::move(loaded); });
        EXPECT_TRUE(main.runUntil([&] { return commands.has_value(); }));
        return commands.value_or(std::vector<LauncherCommand>{});
    }

    std::vector<LauncherAction> actions(const LauncherCommand& command) {
        std::optional<std::vector<LauncherAction>> actions;
        service->actions(command, {}, [&](std::vector<LauncherAction> listed) { actions = std::move(listed); });
        EXPECT_TRUE(main.runUntil([&] { return actions.has_value(); }));
        return actions.value_or(std::vector<LauncherAction>{});
    }

    // The message, or the failure's text.
    std::string run(const ExtensionCommandRequest& request) {
        // Folds the outcomes into one string: the failure's text, the message, "<no message>" for
        // a success without one, or "<no answer>" if the callback never came.
        std::optional<std::string> text;
        service->run(request, {}, [&](AsyncResult<std::optional<std::string>> outcome) {
            text = outcome.failed() ? outcome.failure().message() : outcome.value().value_or("<no message>");
        });
        EXPECT_TRUE(main.runUntil([&] { return text.has_value(); }));
        return text.value_or("<no answer>");
    }

    // The fake answers the pid command with its process ID as text. The extension must be loaded
    // already: for an unknown one the answer is an error text, on which stoi throws. If no child
    // is running, asking starts one.
    pid_t childOf(const std::string& extensionID) { return std::stoi(run({extensionID, "pid", {}})); }
};

// Every child of the test is gone once the service is.
class ExtensionCommandServiceTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The harness owns the service, so it has to go before the children are counted.
        harness.reset();
        EXPECT_EQ(childProcessCount(), 0);
    }
    std::unique_ptr<ServiceHarness> harness = std::make_unique<ServiceHarness>();
};

} // namespace

TEST_F(ExtensionCommandServiceTest, LoadsNothingAndStartsNothingWithoutExtensions) {
    EXPECT_TRUE(harness->load().empty());
    EXPECT_EQ(childProcessCount(), 0);
    EXPECT_EQ(harness->run({"demo", "hello", {}}), "Extension not found: demo");
}

// One command gives nothing but ID and title, the other sets each optional field. The full one
// comes first because its priority 5 is lower than the default of 80.
TEST_F(ExtensionCommandServiceTest, FillsWhatACommandLeavesOutFromItsExtension) {
    harness->install("demo", "Demo Tools", "normal", R"({"commands": [
        {"id": "bare", "title": "Bare"},
        {"id": "full", "title": "Full", "subtitle": "Sub", "keywords": ["k"], "icon": "bolt.fill",
         "accessoryText": "Acc", "priority": 5, "dismissesLauncher": false}]})");
    const auto commands = harness->load();
    ASSERT_EQ(test::commandIDs(commands), (std::vector<std::string>{"extension:demo:full", "extension:demo:bare"}));

    const auto& bare = commands[1];
    EXPECT_EQ(bare.presentation().subtitle, "Demo Tools");
    EXPECT_EQ(bare.presentation().accessory.text, "Demo Tools");
    EXPECT_EQ(bare.presentation().icon.systemImage, "puzzlepiece.extension.fill");
    EXPECT_EQ(bare.search().priority(), 80);
    EXPECT_EQ(bare.search().keywords(), (std::vector<std::string>{"Demo Tools"}));
    EXPECT_EQ(bare.identity().category, CommandCategory::extensions);
    EXPECT_EQ(bare.identity().usageKey, "extension:demo:bare");
    EXPECT_EQ(bare.execution(), (LauncherCommandExecution{.action = ExtensionCommandRequest{"demo", "bare", {}},
                                                          .dismissesLauncher = true}));
    EXPECT_TRUE(symbolsWithoutDrawing({bare.presentation().icon.systemImage}).empty());

    const auto& full = commands[0];
    EXPECT_EQ(full.presentation().subtitle, "Sub");
    EXPECT_EQ(full.presentation().accessory.text, "Acc");
    EXPECT_EQ(full.presentation().icon.systemImage, "bolt.fill");
    // The extension's name is put before the command's own keywords, so searching for the
    // extension finds its commands too.
    EXPECT_EQ(full.search().keywords(), (std::vector<std::string>{"Demo Tools", "k"}));
    EXPECT_FALSE(full.execution().dismissesLauncher);
}

// Lower priorities come first: Zebra (10), then those at the default of 80, then Aardvark (90).
// Within 80 the order is apple, Banana, Cherry; a comparison by character code would put apple
// last. Cherry comes from another extension, so the sort covers the merged list.
TEST_F(ExtensionCommandServiceTest, SortsByPriorityThenTitleWithoutRegardToCase) {
    harness->install("one", "One", "normal", R"({"commands": [
        {"id": "b", "title": "Banana"}, {"id": "late", "title": "Aardvark", "priority": 90},
        {"id": "a", "title": "apple"}, {"id": "first", "title": "Zebra", "priority": 10}]})");
    harness->install("two", "Two", "normal", R"({"commands": [{"id": "c", "title": "Cherry"}]})");
    EXPECT_EQ(test::commandIDs(harness->load()),
              (std::vector<std::string>{"extension:one:first", "extension:one:a", "extension:one:b", "extension:two:c",
                                        "extension:one:late"}));
}

// Four modes make the child itself fail, and bad-shape runs normally but lists a command without a
// title. None of them may keep demo's command from being loaded.
TEST_F(ExtensionCommandServiceTest, AnExtensionThatFailsToListLeavesTheOthersCommands) {
    for (const auto* mode : {"exit", "half-line", "error", "null-result"}) {
        harness->install(std::string("broken-") + mode, std::string("Broken ") + mode, mode);
    }
    harness->install("bad-shape", "Bad Shape", "normal", R"({"commands": [{"id": "untitled"}]})");
    harness->install("demo", "Demo", "normal");
    EXPECT_EQ(test::commandIDs(harness->load()), (std::vector<std::string>{"extension:demo:hello"}));
}

// The four silent extensions take all the places, so E and F can't be asked until those time out.
// Sorted by folder, the answering ones would come first; the names A to F are what put them last.
TEST_F(ExtensionCommandServiceTest, AsksAtMostFourExtensionsAtATimeInNameOrder) {
    for (const auto* name : {"A", "B", "C", "D"}) {
        harness->install(std::string("silent-") + name, name, "noise");
    }
    harness->install("answering-e", "E", "normal", R"({"commands": [{"id": "echo", "title": "Echo"}]})");
    harness->install("answering-f", "F", "normal", R"({"commands": [{"id": "foxtrot", "title": "Foxtrot"}]})");
    std::optional<std::vector<LauncherCommand>> commands;
    harness->service->loadCommands({}, [&](std::vector<LauncherCommand> loaded) { commands = std::move(loaded); });
    // Waits for at least four, so that the exact count below would notice a fifth child.
    ASSERT_TRUE(harness->main.runUntil([&] { return childProcessCount() >= 4; }));
    EXPECT_EQ(childProcessCount(), 4); // A to D, none of which answers
    EXPECT_FALSE(commands);

    // Ends the four waiting requests at once, without real waiting. That frees places for E and F,
    // whose commands then make up the whole result.
    harness->main.advance(NativeExtensionProcess::requestTimeout);
    ASSERT_TRUE(harness->main.runUntil([&] { return commands.has_value(); }));
    EXPECT_EQ(test::commandIDs(*commands),
              (std::vector<std::string>{"extension:answering-e:echo", "extension:answering-f:foxtrot"}));
}

// The first action leaves out what it can and takes it over from the extension or command; the
// second sets its own values. An action's ID is the command's ID with its own appended, as in
// "extension:demo:stay:copy".
TEST_F(ExtensionCommandServiceTest, MapsTheActionsOfAnExtensionCommand) {
    const auto extension = harness->install("demo", "Demo", "normal", R"({"commands": [
        {"id": "stay", "title": "Stay", "dismissesLauncher": false}]})");
    writeFile(extension / "actions.json", R"({"actions": [
        {"id": "copy", "title": "Copy", "shortcut": "cmd+shift+c"},
        {"id": "odd", "title": "Odd", "subtitle": "Sub", "icon": "doc", "shortcut": "hyper+q", "dismissesLauncher": true}]})");
    const auto commands = harness->load();
    ASSERT_EQ(commands.size(), 1U);

    const auto actions = harness->actions(commands[0]);
    ASSERT_EQ(actions.size(), 2U);
    EXPECT_EQ(actions[0].id, "extension:demo:stay:copy");
    EXPECT_EQ(actions[0].subtitle, "Demo");
    EXPECT_EQ(actions[0].systemImage, "bolt.fill");
    EXPECT_EQ(actions[0].shortcut, LauncherKeyboardShortcut::parse("cmd+shift+c"));
    // Rules out that the comparison above held merely because both sides were empty.
    EXPECT_TRUE(actions[0].shortcut);
    EXPECT_EQ(actions[0].commandAction, CommandAction(ExtensionCommandRequest{"demo", "stay", "copy"}));
    EXPECT_FALSE(actions[0].dismissesLauncher); // the command's own
    EXPECT_EQ(actions[1].subtitle, "Sub");
    EXPECT_EQ(actions[1].systemImage, "doc");
    // "hyper+q" can't be read as a shortcut; the action is kept and simply has none.
    EXPECT_FALSE(actions[1].shortcut);
    EXPECT_TRUE(actions[1].dismissesLauncher);

    // Not an extension command, or one whose extension is gone: nothing, and no child.
    harness->service->stopAll();
    const LauncherCommand other(LauncherCommandIdentity("app:x", CommandCategory::applications), {},
                                LauncherCommandContent::Standard{}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
                                {.action = CommandAction::Noop{}});
    EXPECT_TRUE(harness->actions(other).empty());
    fs::remove_all(extension);
    // This load makes the service notice that the folder is gone. The command from the earlier
    // load is then used as a leftover that refers to an unknown extension.
    EXPECT_TRUE(harness->load().empty());
    EXPECT_TRUE(harness->actions(commands[0]).empty());
}

// The broken extension fails to list its commands but stays known after the load: running one
// passes on its own error text, where an extension that was never installed is reported as not
// found.
TEST_F(ExtensionCommandServiceTest, RunsCommandsAndActionsAndPassesFailuresOn) {
    harness->install("demo", "Demo", "normal");
    harness->install("broken", "Broken", "error");
    EXPECT_EQ(harness->run({"demo", "hello", {}}), "Extension not found: demo"); // nothing loaded yet
    harness->load();
    EXPECT_EQ(harness->run({"demo", "hello", {}}), "Ran hello");
    EXPECT_EQ(harness->run({"demo", "hello", "copy"}), "Ran hello copy");
    EXPECT_EQ(harness->run({"demo", "silent", {}}), "<no message>");
    EXPECT_EQ(harness->run({"broken", "hello", {}}), "Broken");
    EXPECT_EQ(harness->run({"missing", "hello", {}}), "Extension not found: missing");
}

// Follows three children by process ID. A load without changes keeps the child, while a changed
// executable or stopAll ends it and the next request starts a new one.
TEST_F(ExtensionCommandServiceTest, ReusesAChildUntilItsExtensionChangesOrIsStopped) {
    const auto extension = harness->install("demo", "Demo", "normal");
    harness->load();
    const auto first = harness->childOf("demo");
    harness->load();
    EXPECT_EQ(harness->childOf("demo"), first);

    // A touched executable: the next load stops the child, the next use starts another.
    fs::last_write_time(extension / "run", fs::last_write_time(extension / "run") + std::chrono::seconds(5));
    // The time was moved by five whole seconds, enough to show even where file times are stored
    // coarsely.
    harness->load();
    EXPECT_TRUE(waitUntilGone(first));
    const auto second = harness->childOf("demo");
    EXPECT_NE(second, first);

    harness->service->stopAll();
    EXPECT_TRUE(waitUntilGone(second));
    // No load is needed in between: stopAll ends the children but doesn't forget the extensions.
    const auto third = harness->childOf("demo");
    EXPECT_NE(third, second);

    // A deleted folder stops the child for good.
    fs::remove_all(extension);
    EXPECT_TRUE(harness->load().empty());
    EXPECT_TRUE(waitUntilGone(third));
    EXPECT_EQ(harness->run({"demo", "hello", {}}), "Extension not found: demo");
}

TEST_F(ExtensionCommandServiceTest, TheLaterOfTwoExtensionsWithOneIdWins) {
    // The extensions folder itself is scanned before the folders inside it.
    harness->install("demo", "Inner", "normal");
    // The executable is given relative to the manifest's own folder, so the outer extension points
    // at the inner one's script. Both could run; the subtitle tells which manifest was kept.
    writeFile(harness->directories.root / "extensions/extension.json",
              R"({"schemaVersion": 1, "id": "demo", "name": "Outer", "version": "1", "executable": "demo/run"})");
    const auto commands = harness->load();
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].presentation().subtitle, "Inner");
}

// Loading starts a child for each of the two extensions. The process ID is checked for demo, and
// the count covers the other one as well.
TEST_F(ExtensionCommandServiceTest, DestroyingTheServiceEndsEveryChild) {
    harness->install("demo", "Demo", "normal");
    harness->install("other", "Other", "normal");
    harness->load();
    const auto child = harness->childOf("demo");
    harness->service.reset();
    EXPECT_TRUE(waitUntilGone(child));
    EXPECT_EQ(childProcessCount(), 0);
}
