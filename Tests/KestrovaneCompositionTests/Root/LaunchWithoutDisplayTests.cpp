/*
 * Starts the built program as a child process without a display and compares its exit status and
 * both output streams with what is expected. Launches that need a window must fail with the
 * missing-display message, while usage and option errors must be answered as they would be on a
 * desktop.
 */
#include "KestrovaneComposition/Application/DisplayAvailability.hpp"
#include "KestrovaneComposition/CommandLine/CommandLineLaunchArguments.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace kestrovane;

// The built program, started with nothing in its environment but a runtime folder of
// its own (so no running launcher takes the launch over): no display at all. Its
// store modes run without one too (CommandLineStoreModesTests).
TEST(LaunchWithoutDisplayTests, TheProgramSaysItNeedsADesktopWhileItsUsageStillPrints) {
    struct Case {
        QStringList arguments;
        int status;
        std::string standardOutput;
        std::string standardError;
    };
    const std::string missing(DisplayAvailability::missingMessage);
    // Exit status 1 stands for the missing display, 0 for the usage asked for and 2 for an unknown
    // option. Naming a Qt platform explicitly does not change the first outcome.
    const std::vector<Case> cases = {
        {{}, 1, "", missing},
        {{"kestrovane://settings"}, 1, "", missing},
        {{"-platform", "xcb"}, 1, "", missing},
        {{"--help"}, 0, std::string(CommandLineLaunchArguments::usage()), ""},
        {{"--bogus"}, 2, "", "Unknown option: --bogus\n" + std::string(CommandLineLaunchArguments::usage())},
    };
    const kestrovane::test::TemporaryDirectory runtime;
    // A default-constructed environment is empty rather than a copy of this process's, so no
    // display variable of the test run leaks into the child.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.path().string()));
    for (const auto& testCase : cases) {
        const auto name = testCase.arguments.join(' ').toStdString();
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTROVANE_PROGRAM), testCase.arguments);
        // This also fails when the program could not be started. The exit code read below means
        // something only after a normal exit.
        ASSERT_TRUE(program.waitForFinished(60'000)) << name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.exitCode(), testCase.status) << name;
        EXPECT_EQ(program.readAllStandardOutput().toStdString(), testCase.standardOutput) << name;
        EXPECT_EQ(program.readAllStandardError().toStdString(), testCase.standardError) << name;
    }
}
