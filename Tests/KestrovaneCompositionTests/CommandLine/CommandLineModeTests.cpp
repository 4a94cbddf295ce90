/*
 * Checks how program arguments become a command-line mode, how that mode is run and reported, and
 * how a native target is looked up. Arguments go through the parser to a mode; the runner hands
 * the mode to one of two bridges and turns the outcome it gets back into text and an ending. The
 * tests replace both ends: canned bridges answer at once, and a recording terminal keeps what was
 * written and how the run ended. The last test calls the target lookup directly, without a runner.
 */
#include "KestrovaneComposition/CommandLine/CommandLineModeRunner.hpp"
#include "KestrovaneComposition/CommandLine/CommandLineNativeTarget.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(CommandLineModeParserTests, ParsesFlagsAndReportsUsageErrors) {
    struct Case {
        std::vector<std::string> arguments;
        CommandLineModeParseResult expected;
    };
    // The first argument is the program's own name. A flag counts only as a separate word, so
    // "--import-extension=x" requests nothing. Words after the command id are joined with a space,
    // "find" and "notes" giving "find notes", while no words give nullopt rather than an empty
    // query. When both flags are present the native mode wins, even though the import flag comes
    // first. Usage errors carry status 2, unlike the status 1 of failed runs.
    const std::vector<Case> cases = {
        {{}, CommandLineModeNotRequested{}},
        {{"kestrovane", "--verbose"}, CommandLineModeNotRequested{}},
        {{"kestrovane", "--import-raycast"}, CommandLineModeInvalid{"Missing value for --import-raycast\n", 2}},
        {{"kestrovane", "--native-extension", "abc"},
         CommandLineModeInvalid{"Usage: --native-extension <import-id> <command-id> [query]\n", 2}},
        {{"kestrovane", "--import-extension", "owner/repo"}, CommandLineMode{CommandLineImportExtension{"owner/repo"}}},
        {{"kestrovane", "--native-extension", "abc", "def", "find", "notes"},
         CommandLineMode{CommandLineNativeExtension{"abc", "def", "Native abc/def", "find notes"}}},
        {{"kestrovane", "--raycast-native", "abc", "def"},
         CommandLineMode{CommandLineNativeExtension{"abc", "def", "Native abc/def", std::nullopt}}},
        {{"kestrovane", "--import-extension", "x", "--native-extension", "a", "b"},
         CommandLineMode{CommandLineNativeExtension{"a", "b", "Native a/b", std::nullopt}}},
        {{"kestrovane", "--import-extension=x"}, CommandLineModeNotRequested{}},
    };
    for (const auto& item : cases) {
        // The comparison covers the whole result, so a changed message, title or status fails the
        // row, and the printed arguments tell which row it was.
        EXPECT_EQ(CommandLineModeParser::parse(item.arguments), item.expected)
            << ::testing::PrintToString(item.arguments);
    }
}

namespace {

// The callbacks made by terminal() capture this object's address, so the recorder must stay in
// place and outlive the run that uses them.
struct RecordingTerminal {
    std::string standardOutput;
    std::string standardError;
    bool terminated = false;
    // Empty means that exit was not called, which a plain int could not tell apart from an exit
    // with status 0.
    std::optional<int> exitStatus;

    CommandLineTerminal terminal() {
        // Order matters here: the first two callbacks have the same signature, so swapping them
        // would still compile but record output as errors. Both append, so text written in several
        // pieces is kept whole.
        return {[this](const std::string& text) { standardOutput += text; },
                [this](const std::string& text) { standardError += text; }, [this] { terminated = true; },
                [this](int status) { exitStatus = status; }};
    }
};

// Both bridges call their completion before they return, which lets a test check the recorder
// right after run(). The outcomes are captured by value, so callers may pass temporaries. A test
// fills the bridge its mode does not use with a placeholder outcome.
CommandLineBridges answering(CommandLineImportOutcome importOutcome, CommandLineNativeOutcome nativeOutcome) {
    return {[importOutcome](const std::string&, auto completion) { completion(importOutcome); },
            [nativeOutcome](const CommandLineNativeExtension&, auto completion) { completion(nativeOutcome); }};
}

} // namespace

TEST(CommandLineModeRunnerTests, PrintsTheImportReportThenTerminates) {
    RecordingTerminal recorder;
    CommandLineModeRunner::run(CommandLineImportExtension{"owner/repo"},
                               answering(CommandLineImportResult{"Notes", 3, "/home/u/.kestrovane/raycast-imports/n"},
                                         CommandLineBridgeError{""}),
                               recorder.terminal());
    // The report path is the import folder from the result with "/native-port-report.md" added.
    EXPECT_EQ(
        recorder.standardOutput,
        "Imported Notes: 3 command shell(s)\nReport: /home/u/.kestrovane/raycast-imports/n/native-port-report.md\n");
    EXPECT_TRUE(recorder.terminated);
    // A successful import ends through the terminate callback, not through an exit with status 0.
    EXPECT_FALSE(recorder.exitStatus);
}

// An import that brought in commands that cannot run says which, and fails the run
// when none of them can.
TEST(CommandLineModeRunnerTests, TheImportReportNamesEachCommandThatCannotRun) {
    const std::string missing = "Search cannot run here: Its source file src/search.tsx, .ts, .jsx or .js is missing.";
    const std::string outside = "List cannot run here: Its source file src/list.tsx leads outside the extension's "
                                "folder, so Kestrovane does not read it.";
    const std::string report = "Report: /i/n/native-port-report.md\n";
    // In the first row 1 of 3 commands is unusable, so two still work: the report goes to standard
    // output and the run terminates normally. In the second row 2 of 2 are unusable, so the same
    // kind of list goes to standard error with status 1.
    const struct Case {
        std::size_t commandCount;
        std::vector<std::string> unrunnable;
        std::string standardOutput;
        std::string standardError;
        std::optional<int> exitStatus;
    } cases[] = {
        {3,
         {missing},
         "Imported Notes: 3 command shell(s), 1 of which cannot run:\n- " + missing + "\n" + report,
         "",
         std::nullopt},
        {2,
         {missing, outside},
         "",
         "Imported Notes, but none of its 2 command(s) can run:\n- " + missing + "\n- " + outside + "\n" + report,
         1},
    };
    for (const auto& item : cases) {
        RecordingTerminal recorder;
        CommandLineModeRunner::run(
            CommandLineImportExtension{"~/notes"},
            answering(CommandLineImportResult{"Notes", item.commandCount, "/i/n", item.unrunnable}, std::nullopt),
            recorder.terminal());
        EXPECT_EQ(recorder.standardOutput, item.standardOutput);
        EXPECT_EQ(recorder.standardError, item.standardError);
        EXPECT_EQ(recorder.exitStatus, item.exitStatus);
        // The run must end in exactly one way: either it terminates or it exits with a status.
        EXPECT_EQ(recorder.terminated, !item.exitStatus.has_value());
    }
}

TEST(CommandLineModeRunnerTests, ListsAtMostFiveNativeCommands) {
    std::vector<CommandLineNativeCommand> commands;
    // Eight commands exceed the limit of five, so the heading must still give the full count, 8,
    // while T6 to T8 are left out of the list.
    for (int index = 1; index <= 8; ++index) {
        commands.push_back({"T" + std::to_string(index), "S" + std::to_string(index)});
    }
    const CommandLineNativeExtension mode{"abc", "def", "Native abc/def", std::nullopt};
    RecordingTerminal listing;
    CommandLineModeRunner::run(mode, answering(CommandLineBridgeError{""}, commands), listing.terminal());
    EXPECT_EQ(listing.standardOutput,
              "Native abc/def: 8 command(s)\n- T1 | S1\n- T2 | S2\n- T3 | S3\n- T4 | S4\n- T5 | S5\n");

    // No command list at all means that no runtime is registered, which gets its own sentence.
    RecordingTerminal none;
    CommandLineModeRunner::run(mode, answering(CommandLineBridgeError{""}, std::nullopt), none.terminal());
    EXPECT_EQ(none.standardOutput, "Native abc/def: no registered native runtime\n");
}

TEST(CommandLineModeRunnerTests, BridgeFailureGoesToStandardErrorWithStatusOne) {
    RecordingTerminal recorder;
    // With neither a result nor a message, the outcome becomes an error with the general text
    // "Extension import failed".
    CommandLineModeRunner::run(CommandLineImportExtension{"x"},
                               answering(commandLineImportOutcome(std::nullopt, std::nullopt), std::nullopt),
                               recorder.terminal());
    EXPECT_EQ(recorder.standardError, "Extension import failed\n");
    EXPECT_EQ(recorder.exitStatus, 1);
    EXPECT_TRUE(recorder.standardOutput.empty());
    EXPECT_FALSE(recorder.terminated);

    // A message that is given is kept unchanged. std::get throws if the outcome holds something
    // other than an error, which also fails the test.
    const auto failure = commandLineImportOutcome(std::nullopt, std::string("Repository not found"));
    EXPECT_EQ(std::get<CommandLineBridgeError>(failure).message, "Repository not found");
}

TEST(CommandLineNativeTargetTests, AnUnknownExtensionOrCommandIsAnErrorThatSaysWhichAndWhatExists) {
    const StoreInstalledExtension notes{
        .id = "acme-notes",
        .title = "Notes",
        .commands = {StoreExtensionCommand{.name = "search"}, StoreExtensionCommand{.name = "add"}}};
    const StoreInstalledExtension empty{.id = "empty", .title = "Empty"};
    const StoreInstalledExtension damaged{
        .id = "broken", .title = "broken (damaged)", .damage = "its record is missing"};
    struct Case {
        std::string importID;
        std::string commandID;
        std::optional<std::string> error;
    };
    // Ids are compared with case, so "ACME-NOTES" is not "acme-notes". The damaged import also has
    // no commands, yet its damage is what gets reported, so that check must win over the missing
    // command.
    const std::vector<Case> cases = {
        {"acme-notes", "add", std::nullopt},
        {"acme-notes", "nope", "Notes (acme-notes) has no command “nope”: its commands are search, add."},
        {"empty", "x", "Empty (empty) has no command “x”: it has none."},
        {"broken", "x",
         "The import “broken” cannot run: its record is missing; reinstall or uninstall it in Settings."},
        {"bogus", "add",
         "No imported extension has the id “bogus”: import it with --import-extension, or check the id."},
        {"ACME-NOTES", "add",
         "No imported extension has the id “ACME-NOTES”: import it with --import-extension, or check the id."},
    };
    for (const auto& item : cases) {
        const auto missing =
            missingNativeTarget({empty, notes, damaged},
                                {item.importID, item.commandID, "Native " + item.importID + "/" + item.commandID, {}});
        // Reduces the result to its message, so that nullopt stands for a target that exists.
        EXPECT_EQ(missing ? std::optional(missing->message) : std::nullopt, item.error) << item.importID;
    }
}
