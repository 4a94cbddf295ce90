/*
 * Starts real scripts through the detached launchers and checks what they received, where they ran
 * and how their failure or end is reported. ProgramRecorder stands in for the launched program,
 * and nextRun() hands back the arguments, folder and environment details of one run. The terminal
 * tests add a fake emulator in front of a recorder, so a line passes through the emulator and a
 * shell before it is recorded. Environment changes are held by scoped objects, which have to exist
 * before the launch they are meant to influence.
 */
#include "Platform/Processes/DetachedProcess.hpp"
#include "Platform/Processes/TerminalLauncher.hpp"

#include "PlatformTests/ChildProcessSupport.hpp"
#include "ProgramRecorder.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

TEST(DetachedProcessTests, StartsTheProgramInItsFolderWithItsArgumentsAndWithoutQtVariables) {
    TemporaryDirectory root;
    ProgramRecorder recorder(root.path(), "recorder");
    // Set in the test's own environment, from which a child would normally inherit it; the
    // launcher has to drop it.
    ScopedEnvironment qt("QT_SCALE_FACTOR", "2");
    const auto folder = root.path() / "a folder";
    fs::create_directory(folder);

    // The arguments would change if a shell read them: the quotes would vanish, the empty one
    // would be lost, and the substitution would create "marker" in the working folder.
    launchDetached(
        {{recorder.program().string(), "two words", "it's \"quoted\"", "$(touch marker)", ""}, folder.string()});

    const auto run = recorder.nextRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->workingDirectory, fs::canonical(folder).string());
    EXPECT_FALSE(run->sawQtVariable);
    EXPECT_EQ(run->arguments, (std::vector<std::string>{"two words", "it's \"quoted\"", "$(touch marker)", ""}));
    EXPECT_FALSE(fs::exists(folder / "marker"));
}

TEST(DetachedProcessTests, WhatTheProgramWritesDoesNotReachTheLaunchersOutput) {
    TemporaryDirectory root;
    // The second recorder carries the answer: the program calls it with the two link targets as
    // arguments. The links are read through $$, the script's own pid, because readlink itself
    // writes to the pipe of its command substitution.
    ProgramRecorder outputs(root.path(), "outputs");
    // The program reports where its standard output and error lead.
    ProgramRecorder program(root.path(), "program",
                            "'" + outputs.program().string() +
                                "' \"$(readlink /proc/$$/fd/1)\" \"$(readlink /proc/$$/fd/2)\"");

    launchDetached({{program.program().string()}, std::nullopt});

    ASSERT_TRUE(program.nextRun());
    const auto run = outputs.nextRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, (std::vector<std::string>{"/dev/null", "/dev/null"}));
}

TEST(DetachedProcessTests, FindsProgramsOnThePath) {
    TemporaryDirectory root;
    ProgramRecorder recorder(root.path(), "kestrovane-fake-tool");
    // The launch below gives a bare name, which can be found only through this folder on PATH.
    PathPrefix path(root.path());

    launchDetached({{"kestrovane-fake-tool", "x"}, std::nullopt});

    const auto run = recorder.nextRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, std::vector<std::string>{"x"});
}

TEST(DetachedProcessTests, ReportsWhatKeptTheProgramFromStarting) {
    TemporaryDirectory root;
    ProgramRecorder recorder(root.path(), "recorder");
    const auto notExecutable = root.path() / "plain.txt";
    { std::ofstream(notExecutable) << "text"; }
    // Executable, but no program the system can run: only exec itself finds out.
    const auto noFormat = root.path() / "no-format";
    { std::ofstream(noFormat) << "\x01\x02 not a program"; }
    // With the execute permission set, a check of the file's mode passes and the failure comes
    // from exec as ENOEXEC.
    fs::permissions(noFormat, fs::perms::owner_all);
    struct Case {
        DetachedLaunch launch;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{"kestrovane-no-such-program"}, std::nullopt}, "The program \"kestrovane-no-such-program\" was not found."},
        {{{notExecutable.string()}, std::nullopt},
         "The program \"" + notExecutable.string() + "\" could not be started: Permission denied."},
        {{{noFormat.string()}, std::nullopt},
         "The program \"" + noFormat.string() + "\" could not be started: Exec format error."},
        {{{recorder.program().string()}, (root.path() / "missing").string()},
         "The folder " + (root.path() / "missing").string() + " could not be opened: No such file or directory."},
    };
    for (const auto& c : cases) {
        // Both launchers have to report a failed start by throwing, with the same message, and not
        // as an exit code of the watched program.
        for (const bool watched : {false, true}) {
            try {
                if (watched) {
                    (void)launchDetachedWatched(c.launch);
                } else {
                    launchDetached(c.launch);
                }
                ADD_FAILURE() << c.message;
            } catch (const DetachedLaunchError& error) {
                EXPECT_EQ(std::string(error.what()), c.message);
            }
        }
    }
}

TEST(DetachedProcessTests, AWatchedProgramReportsHowItEnded) {
    TemporaryDirectory root;
    struct Case {
        std::string script;
        int exitCode;
    };
    // A program ended by a signal reports 128 plus the signal's number, as shells do: SIGTERM is
    // 15, which gives 143.
    const std::vector<Case> cases = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"kill -TERM $$", 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        const auto program = writeScript(root.path() / "opener", c.script);
        auto watched = launchDetachedWatched({{program.string(), "target"}, std::nullopt});
        EXPECT_EQ(watched.exitCode(), c.exitCode) << c.script;
    }
}

TEST(DetachedProcessTests, AWatchedProgramGetsItsArgumentsInASessionOfItsOwn) {
    TemporaryDirectory root;
    // Field 6 of /proc/<pid>/stat is the session id. Cutting at spaces works because the program's
    // name, which is field 2, contains none.
    ProgramRecorder recorder(root.path(), "recorder", "cut -d' ' -f6 /proc/$$/stat > \"$0.session\"");
    ScopedEnvironment qt("QT_SCALE_FACTOR", "2");

    auto watched = launchDetachedWatched({{recorder.program().string(), "a b"}, root.path().string()});

    const auto run = recorder.nextRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, std::vector<std::string>{"a b"});
    EXPECT_FALSE(run->sawQtVariable);
    // Asking for the exit code waits for the program's end, so the session file is complete when
    // it is read below.
    EXPECT_EQ(watched.exitCode(), 0);
    std::string session;
    std::ifstream(recorder.program().string() + ".session") >> session;
    EXPECT_NE(session, std::to_string(::getsid(0)));
}

TEST(TerminalLauncherTests, HandsTheLineToShAsOneArgumentInEachEmulatorsForm) {
    // The line arrives as $1 and is evaluated as typed; the "sh" after the script only fills $0.
    // The exec then puts an interactive shell in place of this one, so the terminal stays open
    // after the line is done.
    const std::string script = R"(eval "$1"; exec "${SHELL:-/bin/sh}" -i)";
    struct Case {
        std::string emulator;
        std::vector<std::string> expected;
    };
    // The file name of the emulator decides what precedes the command: "-e", "--", "-x" or
    // nothing. A full path and a bare name are both accepted.
    const std::vector<Case> cases = {
        {"/usr/bin/x-terminal-emulator", {"/usr/bin/x-terminal-emulator", "-e", "sh", "-c", script, "sh", "ls; pwd"}},
        {"gnome-terminal", {"gnome-terminal", "--", "sh", "-c", script, "sh", "ls; pwd"}},
        {"/usr/bin/xfce4-terminal", {"/usr/bin/xfce4-terminal", "-x", "sh", "-c", script, "sh", "ls; pwd"}},
        {"kitty", {"kitty", "sh", "-c", script, "sh", "ls; pwd"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalLauncher::arguments(c.emulator, TerminalLauncher::shellProgram("ls; pwd")), c.expected)
            << c.emulator;
    }
}

TEST(TerminalLauncherTests, RunsTheLineInFoldersWhoseNamesNoShellEverReads) {
    TemporaryDirectory root;
    const auto bin = root.path() / "bin";
    fs::create_directory(bin);
    // The fake terminal drops its "-e" and runs the rest, as x-terminal-emulator does.
    ProgramRecorder terminal(bin, "x-terminal-emulator", "shift\nexec \"$@\"");
    ProgramRecorder lineRan(bin, "line-ran");
    PathPrefix path(bin);
    // The script ends in an interactive $SHELL, so a fixed one keeps the user's own shell and its
    // startup files out of the test.
    ScopedEnvironment shell("SHELL", "/bin/sh");

    // Each name holds characters that a shell would split, unquote or execute. Those with "touch
    // marker" would leave a file behind if the name were ever evaluated.
    const std::vector<std::string> folderNames = {
        "it's a \"folder\" with spaces",
        "$(touch marker)",
        "new\nline",
        "back\\slash `touch marker`; touch marker",
    };
    for (const auto& name : folderNames) {
        const auto folder = root.path() / name;
        fs::create_directory(folder);
        TerminalLauncher::open("line-ran \"first word\" second", folder.string());

        const auto terminalRun = terminal.nextRun();
        ASSERT_TRUE(terminalRun) << name;
        // The emulator gets the line unsplit; only the shell's eval separates it, into "first
        // word" and "second" as checked below.
        EXPECT_EQ(terminalRun->arguments.back(), "line-ran \"first word\" second");
        const auto run = lineRan.nextRun();
        ASSERT_TRUE(run) << name;
        EXPECT_EQ(run->workingDirectory, fs::canonical(folder).string());
        EXPECT_EQ(run->arguments, (std::vector<std::string>{"first word", "second"}));
    }
    // The whole tree is searched because a stray marker would appear in whichever folder the
    // evaluating shell was working in.
    for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
        EXPECT_NE(entry.path().filename(), "marker") << entry.path();
    }
}

TEST(TerminalLauncherTests, FailsClearlyWhenNoTerminalIsInstalled) {
    TemporaryDirectory empty;
    // PATH is replaced, not extended, so no emulator installed on the machine can be found.
    ScopedEnvironment path("PATH", empty.path().string());
    EXPECT_THROW(TerminalLauncher::open("ls", std::nullopt), DetachedLaunchError);
}
