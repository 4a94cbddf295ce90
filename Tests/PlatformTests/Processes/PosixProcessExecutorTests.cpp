/*
 * Runs real shell scripts through the process executor and checks its text, its errors and what is
 * left of the process tree. runCapturing() turns a run into a value, either text or one of two
 * error types, which the other helpers then inspect or print. Tests that cancel start the run in a
 * BackgroundRun and wait on a named pipe until the children have reported their pids. Those pids
 * are turned into identities before the cancellation, while the processes can still be looked up.
 * The checks afterwards look for survivors, zombies and processes that left the group.
 */
#include "PlatformTests/ChildProcessSupport.hpp"

#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Platform/Processes/ProcessTree.hpp"
#include "PlatformTests/SafetyTimeout.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <variant>

using namespace kestrovane;
using kestrovane::test::LineFifo;
using kestrovane::test::TemporaryDirectory;

namespace {

using kestrovane::test::safetyTimeout;

// What a run ended in: its text or the error it threw.
using RunOutcome = std::variant<std::string, CommandRunnerError, ProcessExecutorError>;

// Other exception types are not turned into an outcome: they leave through the caller, or through
// the future in a BackgroundRun.
RunOutcome runCapturing(const ProcessLaunch& launch, const CancellationToken& token = CancellationToken()) {
    try {
        return PosixProcessExecutor::run(launch, token);
    } catch (const CommandRunnerError& error) {
        return error;
    } catch (const ProcessExecutorError& error) {
        return error;
    }
}

// The "sh" after the script becomes $0, so the extra arguments start at $1: shell("touch \"$1\"",
// {"/tmp/x"}) runs /bin/sh -c 'touch "$1"' sh /tmp/x.
ProcessLaunch shell(const std::string& script, std::vector<std::string> arguments = {}) {
    ProcessLaunch launch{"/bin/sh", {"-c", script, "sh"}};
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    return launch;
}

// Empty for a text and for a CommandRunnerError, so comparing it with a kind also fails when the
// run ended in another way.
std::optional<ProcessExecutorError::Kind> executorErrorKind(const RunOutcome& outcome) {
    if (const auto* error = std::get_if<ProcessExecutorError>(&outcome)) {
        return error->kind();
    }
    return std::nullopt;
}

// Text is wrapped as text "...", which keeps a program that prints an error message distinct from
// a run that threw it.
std::string describe(const RunOutcome& outcome) {
    if (const auto* text = std::get_if<std::string>(&outcome)) {
        return "text \"" + *text + "\"";
    }
    return std::visit(
        [](const auto& value) -> std::string {
            // Not reached at run time, since text has returned above, but the visitor has to
            // compile for every alternative and a string has no what().
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                return value;
            } else {
                return value.what();
            }
        },
        outcome);
}

// A run on its own thread, so the test can watch its children and cancel it.
class BackgroundRun {
public:
    // The run's thread holds its own copy of the token, so cancel() relies on copies sharing one
    // state. The launch is moved into the task, which leaves the caller nothing to keep alive.
    BackgroundRun(ProcessLaunch launch, CancellationToken token)
        : token_(token), outcome_(std::async(std::launch::async, [launch = std::move(launch), token] {
              return runCapturing(launch, token);
          })) {}

    void cancel() { token_.cancel(); }

    // Can be called once, because get() empties the future. When the timeout passes, the failure
    // is recorded first and get() then goes on waiting for the run.
    [[nodiscard]] RunOutcome finish() {
        if (outcome_.wait_for(safetyTimeout) != std::future_status::ready) {
            ADD_FAILURE() << "the run did not end";
        }
        return outcome_.get();
    }

private:
    CancellationToken token_;
    std::future<RunOutcome> outcome_;
};

// "role pid" lines from the children, keyed by role.
std::map<std::string, pid_t> readRoles(LineFifo& fifo, std::size_t count) {
    std::map<std::string, pid_t> roles;
    // Counts distinct roles, so the children may report in any order and a repeated role does not
    // end the wait.
    while (roles.size() < count) {
        const auto line = fifo.readLine();
        if (!line) {
            ADD_FAILURE() << "a child did not report";
            break;
        }
        std::istringstream fields(*line);
        std::string role;
        pid_t process = 0;
        fields >> role >> process;
        roles[role] = process;
    }
    return roles;
}

// Has to be called while the process exists, because the start time is what tells it from a later
// process with the same pid. For a process that is already gone the start time is 0.
ProcessIdentity identityOf(pid_t process) {
    const auto status = readProcessStatus(process);
    return {process, status ? status->startTime : 0};
}

} // namespace

TEST(PosixProcessExecutorTests, OutputIsCombinedDecodedLossilyAndTrimmed) {
    TemporaryDirectory folder;
    const FileDescriptor inherited(open("/dev/null", O_RDONLY)); // deliberately not close-on-exec
    const char* path = getenv("PATH");
    const auto withInput = [](ProcessLaunch launch, std::string input) {
        launch.standardInput = std::move(input);
        return launch;
    };
    struct Case {
        std::string name;
        ProcessLaunch launch;
        std::string expected;
    };
    // The byte \377 is never valid in UTF-8 and becomes U+FFFD. The input of 200,000 bytes exceeds
    // the 65,536 a Linux pipe usually holds, so it arrives whole only if writing goes on while the
    // child reads. The PATH case expects /bin in front because that is the folder of /bin/sh.
    const std::vector<Case> cases = {
        {"silent", shell("exit 0"), ""},
        {"only blanks", shell("printf '  \\n\\n \\t '"), ""},
        {"surrounding blanks", shell("printf '\\n  hello  world \\n'"), "hello  world"},
        {"invalid UTF-8", shell("printf 'a\\377b'"), "a\uFFFDb"},
        {"stderr interleaved", shell("echo one; echo two >&2; echo three"), "one\ntwo\nthree"},
        {"stdin is empty", shell("cat"), ""},
        {"stdin carries the input", withInput(shell("cat"), "line one\nline two"), "line one\nline two"},
        {"input beyond a pipe's usual capacity", withInput(shell("wc -c"), std::string(200'000, 'x')), "200000"},
        {"inherited descriptor closed",
         shell("if [ -e /proc/$$/fd/$1 ]; then echo leaked; else echo closed; fi", {std::to_string(inherited.get())}),
         "closed"},
        {"working directory", ProcessLaunch{"/bin/pwd", {}, folder.path().string()},
         std::filesystem::canonical(folder.path()).string()},
        {"extended PATH", shell("printf %s \"$PATH\""),
         PosixProcessExecutor::searchPath("/bin", path ? std::optional<std::string_view>(path) : std::nullopt)},
    };
    for (const auto& c : cases) {
        // Comparing descriptions lets a mismatch show the error's own message, and the text prefix
        // keeps an error from passing as the expected output.
        EXPECT_EQ(describe(runCapturing(c.launch)), "text \"" + c.expected + "\"") << c.name;
    }
}

TEST(PosixProcessExecutorTests, ExtendedPathPutsTheExecutablesFolderFirstAndKeepsDuplicates) {
    const std::string fixed = ":/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin";
    // /usr/bin appears three times in the result: as the executable's folder, within the fixed
    // part and from the inherited PATH.
    EXPECT_EQ(PosixProcessExecutor::searchPath("/usr/bin", "/usr/bin"), "/usr/bin" + fixed + ":/usr/bin");
    EXPECT_EQ(PosixProcessExecutor::searchPath("/opt/tool", std::nullopt), "/opt/tool" + fixed);
    // An empty PATH adds nothing, not even a colon, because an empty entry in PATH stands for the
    // current directory.
    EXPECT_EQ(PosixProcessExecutor::searchPath("/opt/tool", ""), "/opt/tool" + fixed);
}

TEST(PosixProcessExecutorTests, FinishedChildrenAreReaped) {
    // The script prints its own pid, which is how the test learns which child to look for once the
    // run is over.
    const auto outcome = runCapturing(shell("printf %s $$"));
    const auto* text = std::get_if<std::string>(&outcome);
    ASSERT_NE(text, nullptr) << describe(outcome);
    EXPECT_FALSE(kestrovane::test::isUnreapedChild(std::stoi(*text)));
}

TEST(PosixProcessExecutorTests, NonZeroExitFailsWithTheCommandStatusAndOutput) {
    const auto outcome = runCapturing(shell("printf 'bad\\377 '; echo oops >&2; exit 3"));
    const auto* error = std::get_if<CommandRunnerError>(&outcome);
    ASSERT_NE(error, nullptr) << describe(outcome);
    EXPECT_EQ(error->kind(), CommandRunnerError::Kind::processFailed);
    const auto& failed = std::get<CommandRunnerError::ProcessFailed>(error->details());
    EXPECT_EQ(failed.status, 3);
    // The command is joined with plain spaces and without quoting, so the script appears as
    // written and the $0 argument "sh" follows it.
    EXPECT_EQ(failed.command, "/bin/sh -c printf 'bad\\377 '; echo oops >&2; exit 3 sh");
    EXPECT_EQ(failed.output, "bad\uFFFD oops");
    EXPECT_STREQ(error->what(), "Command failed with status 3: /bin/sh -c printf 'bad\\377 '; echo oops >&2; exit 3 "
                                "sh\nbad\uFFFD oops");

    const auto killed = runCapturing(shell("kill -KILL $$"));
    ASSERT_TRUE(std::holds_alternative<CommandRunnerError>(killed)) << describe(killed);
    // The status is the bare signal number, 9 for SIGKILL, unlike the 128 + signal that a watched
    // detached program reports.
    EXPECT_EQ(std::get<CommandRunnerError::ProcessFailed>(std::get<CommandRunnerError>(killed).details()).status,
              SIGKILL)
        << "a child ended by a signal reports the signal's number";
}

TEST(PosixProcessExecutorTests, ProgramsThatCannotStartFailWithTheSystemError) {
    TemporaryDirectory folder;
    const auto notExecutable = folder.path() / "plain";
    std::ofstream(notExecutable) << "echo hi\n";
    struct Case {
        ProcessLaunch launch;
        int errorNumber;
    };
    // In the last case /bin/true exists and the working folder does not, so a folder that cannot
    // be entered also counts as a failed launch.
    const std::vector<Case> cases = {
        {{(folder.path() / "missing").string()}, ENOENT},
        {{notExecutable.string()}, EACCES},
        {{"/bin/true", {}, (folder.path() / "no-such-folder").string()}, ENOENT},
    };
    for (const auto& c : cases) {
        const auto outcome = runCapturing(c.launch);
        // Has to be an ASSERT: the std::get below throws when the outcome is not a
        // ProcessExecutorError.
        ASSERT_EQ(executorErrorKind(outcome), ProcessExecutorError::Kind::launchFailed) << describe(outcome);
        EXPECT_EQ(std::get<ProcessExecutorError>(outcome).errorNumber(), c.errorNumber) << c.launch.executable;
    }
}

TEST(PosixProcessExecutorTests, CancellingBeforeTheLaunchStartsNothing) {
    TemporaryDirectory folder;
    const auto marker = folder.path() / "started";
    CancellationToken token;
    // Cancelled before the run begins, so a script that was started anyway would show itself by
    // creating the marker.
    token.cancel();
    const auto outcome = runCapturing(shell("touch \"$1\"", {marker.string()}), token);
    EXPECT_EQ(executorErrorKind(outcome), ProcessExecutorError::Kind::cancelled);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(PosixProcessExecutorTests, CancellationEndsTheGroupWaitsForEscapeesAndReapsTheChild) {
    struct Case {
        std::string name;
        std::string prelude;
        bool escapes;
    };
    const std::vector<Case> cases = {
        {"polite", "", false},
        // The grandchild inherits the ignored signal, so both need SIGKILL.
        {"ignores SIGTERM", "trap '' TERM", false},
        // A descendant in a session of its own is waited for, never signalled.
        {"a descendant leaves the group", "setsid sh -c 'echo \"escaped $$\" > \"$0\"; exec sleep 1000' \"$1\" &",
         true},
    };
    // Each script starts a sleeping grandchild, reports both pids and then waits, so the tree
    // stays up until it is cancelled. The escaping descendant gets the pipe's path as its $0 and
    // reports itself as a third role.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory folder;
        LineFifo fifo(folder.path() / "reports");
        CancellationToken token;
        BackgroundRun run(shell(c.prelude + "\nsleep 1000 &\necho \"grandchild $!\" > \"$1\"\n"
                                            "echo \"root $$\" > \"$1\"\nwait\n",
                                {fifo.path().string()}),
                          token);
        // Returns once the reports are in, so the cancellation below meets a tree that is fully
        // started.
        auto roles = readRoles(fifo, c.escapes ? 3 : 2);
        const auto root = identityOf(roles["root"]);
        const auto grandchild = identityOf(roles["grandchild"]);
        // Without this the checks for dead processes below would also pass for pids that were
        // never read correctly.
        ASSERT_TRUE(root.isAlive() && grandchild.isAlive());

        run.cancel();
        const auto outcome = run.finish();

        EXPECT_EQ(executorErrorKind(outcome), ProcessExecutorError::Kind::cancelled) << describe(outcome);
        EXPECT_FALSE(root.isAlive());
        EXPECT_FALSE(grandchild.isAlive());
        // The shell's pid serves as the group id, since the executor starts the child as the
        // leader of a group of its own.
        EXPECT_EQ(kestrovane::test::livingMembersOfGroup(root.processIdentifier), 0);
        EXPECT_FALSE(kestrovane::test::isUnreapedChild(root.processIdentifier)) << "no zombie is left";
        if (c.escapes) {
            const auto escaped = identityOf(roles["escaped"]);
            // The run has ended although this process still sleeps, so the wait for it is limited.
            // The test has to kill it, or it would sleep on for up to 1000 seconds.
            EXPECT_TRUE(escaped.isAlive());
            kill(escaped.processIdentifier, SIGKILL);
        }
    }
}

TEST(PosixProcessExecutorTests, CancellationAfterTheOutputClosedStillEndsInCancellation) {
    TemporaryDirectory folder;
    LineFifo fifo(folder.path() / "reports");
    CancellationToken token;
    // The report is sent after the redirection, so once it is read the executor's output pipe has
    // no writer left. The exec keeps the shell's pid, which makes the reported root the sleeping
    // process itself.
    BackgroundRun run(shell("exec >/dev/null 2>&1\necho \"root $$\" > \"$1\"\nexec sleep 1000", {fifo.path().string()}),
                      token);
    const auto root = identityOf(readRoles(fifo, 1)["root"]);
    run.cancel();
    EXPECT_EQ(executorErrorKind(run.finish()), ProcessExecutorError::Kind::cancelled);
    EXPECT_FALSE(root.isAlive());
    EXPECT_FALSE(kestrovane::test::isUnreapedChild(root.processIdentifier));
}

TEST(PosixProcessExecutorTests, LimitsStopTheWholeTreeAndNameTheStep) {
    struct Case {
        std::string name;
        std::string script;
        std::optional<std::chrono::milliseconds> timeLimit;
        std::optional<std::size_t> outputLimit;
        std::string displayName;
        std::variant<std::string, ProcessExecutorError::Kind> expected;
        std::string message{};
    };
    // An empty display name falls back to the executable's file name, so /bin/sh is reported as
    // "sh". The output limit of 1,048,576 bytes is 1024 * 1024 and is printed as 1 MiB. The third
    // case closes its output early, so the time limit has to cover the wait for the exit as well
    // as the reading.
    const std::vector<Case> cases = {
        {"within both limits", "echo done", std::chrono::seconds(30), 100, "", std::string("done")},
        {"silent past the time limit", "sleep 1000 &\nwait", std::chrono::milliseconds(200), std::nullopt, "",
         ProcessExecutorError::Kind::timedOut, "sh did not finish within 200 milliseconds and was stopped."},
        {"output closed, still running", "exec >/dev/null 2>&1\nsleep 1000 &\nwait", std::chrono::milliseconds(200),
         std::nullopt, "git", ProcessExecutorError::Kind::timedOut,
         "git did not finish within 200 milliseconds and was stopped."},
        {"printing past the output limit", "sleep 1000 &\nwhile :; do echo 0123456789; done", std::nullopt, 1'048'576,
         "git", ProcessExecutorError::Kind::outputLimitExceeded, "git printed more than 1 MiB and was stopped."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every process of the run works in this folder, which finds them all afterwards,
        // even where a limit stopped the shell before it could start its grandchild.
        TemporaryDirectory folder;
        auto launch = shell(c.script);
        launch.workingDirectory = folder.path().string();
        launch.timeLimit = c.timeLimit;
        launch.outputLimit = c.outputLimit;
        launch.displayName = c.displayName;

        const auto outcome = runCapturing(launch);

        if (const auto* text = std::get_if<std::string>(&c.expected)) {
            const auto* printed = std::get_if<std::string>(&outcome);
            EXPECT_TRUE(printed != nullptr && *printed == *text) << describe(outcome);
            // A run that stayed within its limits has no error kind or message to compare.
            continue;
        }
        EXPECT_EQ(executorErrorKind(outcome), std::get<ProcessExecutorError::Kind>(c.expected)) << describe(outcome);
        // For an error describe() gives the bare what(), so this compares the complete message
        // with its name and limit.
        EXPECT_EQ(describe(outcome), c.message);
        EXPECT_EQ(kestrovane::test::livingProcessesWorkingIn(folder.path()), 0) << "the grandchild outlived the run";
    }
}
