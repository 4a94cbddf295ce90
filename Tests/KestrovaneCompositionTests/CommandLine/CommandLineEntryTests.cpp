/*
 * Command lines are fed to the entry point as main would receive them, and its exit status and
 * printed text are checked. No status means that the normal launch goes on. Cases that only parse
 * run in the test process with captured output, while modes, and help or errors without a display,
 * run in a child process whose output is matched as a whole. Fake bridges stand in for the import
 * and command work.
 */
#include "KestrovaneComposition/CommandLine/CommandLineEntry.hpp"
#include "KestrovaneComposition/CommandLine/CommandLineLaunchArguments.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kestrovane;

namespace {

// Takes the strings by value because argv needs writable characters that stay alive for the whole
// call.
std::optional<int> runEntry(std::vector<std::string> arguments, const CommandLineBridges& bridges) {
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    // As in main, argv ends with a null pointer that argc does not count: two arguments give three
    // entries and an argc of 2.
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    return CommandLineEntry::runIfRequested(argc, argv.data(), [&bridges] { return bridges; });
}

// Runs the entry in a child process without any display and with standard
// output joined to standard error, then exits with the entry's status (100 when
// it asked for no mode). Any attempt to reach a display would abort the child.
[[noreturn]] void runEntryHeadless(std::vector<std::string> arguments, const CommandLineBridges& bridges) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Text already buffered for standard output must leave before the descriptor is redirected, or
    // it would end up in the output that the tests match.
    std::fflush(stdout);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    std::exit(runEntry(std::move(arguments), bridges).value_or(100));
}

// Escapes the characters special to regular expressions, so "shell(s)" becomes "shell\(s\)" and
// matches itself. Between ^ and $ this turns a pattern match into a comparison of the whole
// output.
std::string literal(const std::string& text) {
    std::string pattern;
    for (const char character : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(character) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += character;
    }
    return pattern;
}

// An import that answers on a later turn of the main loop, as the store would.
CommandLineBridges succeedingImport() {
    CommandLineBridges bridges;
    bridges.importExtension = [](const std::string& input, OnceCallable<void(CommandLineImportOutcome)> done) {
        // The callback runs after this function has returned, so it copies input and takes over
        // done. It is mutable because calling done changes it. The answer arrives only if the mode
        // runs an event loop.
        QTimer::singleShot(0, [input, done = std::move(done)]() mutable {
            done(CommandLineImportResult{"Demo " + input, 3, "/imports/demo"});
        });
    };
    return bridges;
}

class CommandLineEntryTests : public ::testing::Test {
protected:
    // In this style the child of a death test starts the test binary anew, so it does not inherit
    // the parent's Qt state or threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

} // namespace

TEST_F(CommandLineEntryTests, WithoutAModeTheNormalLaunchGoesOn) {
    EXPECT_EQ(runEntry({"kestrovane"}, {}), std::nullopt);
    EXPECT_EQ(runEntry({"kestrovane", "kestrovane://settings"}, {}), std::nullopt);
}

TEST_F(CommandLineEntryTests, AnInvalidInvocationPrintsTheParsersMessageAndItsCode) {
    ::testing::internal::CaptureStderr();
    // The bridges are empty here: a bad invocation has to be refused with status 2 before any of
    // them is needed.
    EXPECT_EQ(runEntry({"kestrovane", "--import-raycast"}, {}), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Missing value for --import-raycast\n");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runEntry({"kestrovane", "--native-extension", "abc"}, {}), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Usage: --native-extension <import-id> <command-id> [query]\n");
}

TEST_F(CommandLineEntryTests, AModeRunsWithoutADisplayAndPrintsItsReport) {
    // The report is put together from the fake's result: "Demo " plus the input, the count 3, and
    // the import folder with the report's file name added.
    EXPECT_EXIT(
        runEntryHeadless({"kestrovane", "--import-extension", "owner/repo"}, succeedingImport()),
        ::testing::ExitedWithCode(0),
        "^" + literal("Imported Demo owner/repo: 3 command shell(s)\nReport: /imports/demo/native-port-report.md\n") +
            "$");
}

TEST_F(CommandLineEntryTests, AFailingBridgeEndsTheModeWithItsMessageAndStatusOne) {
    // These bridges answer before they return, unlike the import above, so the mode must also end
    // properly when the answer comes at once.
    const CommandLineBridges failing{
        .importExtension =
            [](const std::string&, OnceCallable<void(CommandLineImportOutcome)> done) {
                done(CommandLineBridgeError{"Import cancelled."});
            },
        .nativeCommands =
            [](const CommandLineNativeExtension&, OnceCallable<void(CommandLineNativeOutcome)> done) {
                done(CommandLineBridgeError{"No such import"});
            },
    };
    EXPECT_EXIT(runEntryHeadless({"kestrovane", "--import-raycast", "owner/repo"}, failing),
                ::testing::ExitedWithCode(1), "^" + literal("Import cancelled.\n") + "$");
    // The two ids and the query are accepted, so the failure comes from nativeCommands and gives
    // status 1, not the 2 of a usage error.
    EXPECT_EXIT(runEntryHeadless({"kestrovane", "--raycast-native", "abc", "def", "notes"}, failing),
                ::testing::ExitedWithCode(1), "^" + literal("No such import\n") + "$");
}

TEST_F(CommandLineEntryTests, TheLaunchTakesItsLinksAndQtOptionsAndRefusesAnythingElseWithTheUsage) {
    // Taken from the class itself, so a change to the usage text needs no change in the rows.
    const std::string usage(CommandLineLaunchArguments::usage());
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> status;
        std::string standardOutput;
        std::string standardError;
    };
    // An empty status means the launch goes on and prints nothing. Help wins over a stray argument
    // and goes to standard output; errors go to standard error with status 2. The first bad
    // argument is the one named: "foo bar" reports foo. The short -h is an unknown option.
    const std::vector<Case> cases = {
        {{"kestrovane", "kestrovane://launcher", "kestrovane://elsewhere"}, std::nullopt, "", ""},
        {{"kestrovane", "-platform", "offscreen", "--style=Fusion", "-session", "1a2b", "-reverse"},
         std::nullopt,
         "",
         ""},
        {{"kestrovane", "--help"}, 0, usage, ""},
        {{"kestrovane", "foo", "--help"}, 0, usage, ""},
        {{"kestrovane", "--bogus"}, 2, "", "Unknown option: --bogus\n" + usage},
        {{"kestrovane", "foo", "bar"}, 2, "", "Unexpected argument: foo\n" + usage},
        {{"kestrovane", "https://example.com"}, 2, "", "Unexpected argument: https://example.com\n" + usage},
        {{"kestrovane", "-platform"}, 2, "", "Missing value for -platform\n" + usage},
        {{"kestrovane", "-h"}, 2, "", "Unknown option: -h\n" + usage},
    };
    for (const auto& item : cases) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runEntry(item.arguments, {}), item.status) << ::testing::PrintToString(item.arguments);
        // Both captures must be collected in every pass, because a stream can have only one open
        // capture at a time.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), item.standardOutput);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), item.standardError);
    }
}

TEST_F(CommandLineEntryTests, HelpAndUsageErrorsNeedNoDisplay) {
    const std::string usage(CommandLineLaunchArguments::usage());
    // The child joins both streams, so these patterns check text and status but not which stream
    // was used; the table test above covers that.
    EXPECT_EXIT(runEntryHeadless({"kestrovane", "--help"}, {}), ::testing::ExitedWithCode(0),
                "^" + literal(usage) + "$");
    EXPECT_EXIT(runEntryHeadless({"kestrovane", "--bogus"}, {}), ::testing::ExitedWithCode(2),
                "^" + literal("Unknown option: --bogus\n" + usage) + "$");
}
