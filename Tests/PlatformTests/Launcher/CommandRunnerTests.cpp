/*
 * Runs launcher actions through a real CommandRunner whose desktop, clipboard, trash, image and
 * process hooks are fakes, then compares the answer text and the recorded side effects. The
 * Fixture owns the fakes and the runner. Most tests use its run(), which starts one action, drains
 * the main queue and the worker pool, and returns the single answer. Tests about programs that
 * outlive the run step the pool, the main queue and the clock by hand, in that order, because the
 * watch on an opener begins only once the main queue has had its turn.
 */
#include "Platform/Launcher/CommandRunner.hpp"

#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/Settle.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Members are built in declaration order, so the runner comes last, after everything its
// initializer names. Its hooks capture this, so a fixture must stay where it was built: a copy or
// move would leave them writing to the old object.
struct Fixture {
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    RecordingWorkspace workspace;
    RecordingPasteboard pasteboard;
    std::vector<std::string> trashed;
    int emptiedTrashes = 0;
    // When set, the emptyTrash hook throws before it counts, so emptiedTrashes stays at 0.
    bool trashStays = false;
    std::vector<std::string> lateFailures;
    CommandRunner runner{
        .workspace = workspace,
        .pasteboard = pasteboard,
        .moveToTrash = [this](const std::string& path) { trashed.push_back(path); },
        .emptyTrash =
            [this] {
                if (trashStays) {
                    throw std::runtime_error("Could not empty the trash: /t/files/a could not be deleted");
                }
                ++emptiedTrashes;
            },
        .imagePNG = [](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
            // The name alone decides: a path ending in ".png" yields four bytes without the disk
            // being read, so the image paths in the tests need not exist.
            if (path.ends_with(".png")) {
                return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
            }
            return std::nullopt;
        },
        .processes = {[](const ProcessLaunch& launch, const CancellationToken&) -> std::string {
            // Only /bin/false fails. The command text in the error is fixed here and not built
            // from the launch arguments, so a case has to pass "-x" just to read consistently.
            if (launch.executable == "/bin/false") {
                throw CommandRunnerError(CommandRunnerError::ProcessFailed{"/bin/false -x", 1, "it broke"});
            }
            return "output of " + launch.executable;
        }},
        .main = main,
        .pool = pool,
        .openers = {.workspace = workspace,
                    .main = main,
                    .pool = pool,
                    .tellLateFailure =
                        [this](const std::string& subject, const std::string& reason) {
                            lateFailures.push_back(subject + ": " + reason);
                        }},
    };

    // Starts the action; each answer lands in `answers` as the message, or
    // "error: " and the failure's message.
    void start(const CommandAction& action, std::vector<std::string>& answers) {
        runner.run(action, CancellationToken(), [&](AsyncResult<std::optional<std::string>> answer) {
            answers.push_back(answer.failed() ? "error: " + answer.failure().message()
                                              : answer.value().value_or("<none>"));
        });
    }

    // The one answer of the action, run to its end.
    std::string run(const CommandAction& action) {
        std::vector<std::string> answers;
        start(action, answers);
        settle(main, pool);
        // A run that answers never or twice gives "<0 answers>" or "<2 answers>", so a lost or
        // doubled completion fails the caller's comparison instead of passing unnoticed.
        return answers.size() == 1 ? answers.front() : "<" + std::to_string(answers.size()) + " answers>";
    }
};

} // namespace

TEST(CommandRunnerTests, AnswersEachActionWithItsMessageOrError) {
    Fixture f;
    // Only this application is known to the fake desktop. The geo: case therefore launches it,
    // while the case that prefers org.example.Missing falls back to a plain open of the address.
    f.workspace.installed["org.example.Maps"] = "/usr/share/applications/org.example.Maps.desktop";
    struct Case {
        CommandAction action;
        std::string answer;
    };
    // All cases run in one fixture and their side effects pile up in this order. A new case that
    // reaches the desktop needs its entry at the matching place in the expected calls below.
    const std::vector<Case> cases = {
        {CommandAction::CopyToClipboard{"two\nlines"}, "Copied two\nlines"},
        {CommandAction::CopyFile{"/home/u/docs/a.txt"}, "Copied a.txt"},
        {CommandAction::CopyImage{"/tmp/shot.png"}, "Copied image"},
        {CommandAction::CopyImage{"/tmp/notes.txt"}, "error: Could not open /tmp/notes.txt"},
        {CommandAction::MoveToTrash{"/home/u/docs/a.txt"}, "Moved a.txt to Trash"},
        {URLLaunch{"", std::nullopt}, "error: Invalid URL: "},
        {URLLaunch{"no scheme here", std::nullopt}, "error: Invalid URL: no scheme here"},
        {URLLaunch{"https://example.com/a b", std::nullopt}, "<none>"},
        {URLLaunch{"geo:1,2", std::string("org.example.Maps")}, "<none>"},
        {URLLaunch{"https://example.com", std::string("org.example.Missing")}, "<none>"},
        {CommandAction::OpenPath{"/definitely/not/here"}, "error: Could not open /definitely/not/here"},
        {CommandAction::OpenPath{"/"}, "<none>"},
        {ProcessLaunch{"/bin/echo", {"hi"}, std::nullopt}, "output of /bin/echo"},
        {ProcessLaunch{"/bin/false", {"-x"}, std::nullopt},
         "error: Command failed with status 1: /bin/false -x\nit broke"},
        {TerminalLaunch{"make test", std::string("/src/it's")}, "<none>"},
        {CommandAction::QuickLook{"/tmp/a.pdf"}, "<none>"},
        {CommandAction::RevealInFinder{"/tmp/a.pdf"}, "<none>"},
        {CommandAction::LaunchApplication{"/usr/share/applications/x.desktop"}, "<none>"},
        {CommandAction::Noop{"Nothing to do"}, "Nothing to do"},
        {SystemCommandIntent::unavailable("Volume Up needs the program \"pactl\"; install the pulseaudio-utils "
                                          "package and try again."),
         "error: Volume Up needs the program \"pactl\"; install the pulseaudio-utils package and try again."},
        {SystemCommandIntent::unavailable("$(touch /tmp/never) `x` ; done"), "error: $(touch /tmp/never) `x` ; done"},
        {SystemCommandIntent::emptyTrash(), "<none>"},
        {LauncherConfettiIntent::intent(), "<none>"},
        {CommandAction::OpenSettings{}, "<none>"},
        {ExtensionRuntimeRequest{}, "<none>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.run(c.action), c.answer);
    }
    // Only actions that got as far as the desktop appear. The two malformed addresses and the path
    // that does not exist left no call, and the space in "a b" was encoded as %20 on the way,
    // while the quote in /src/it's arrived unchanged.
    EXPECT_EQ(f.workspace.calls, (std::vector<std::string>{
                                     "open https://example.com/a%20b",
                                     "launch /usr/share/applications/org.example.Maps.desktop geo:1,2",
                                     "open https://example.com",
                                     "open /",
                                     "terminal make test in /src/it's",
                                     "preview /tmp/a.pdf",
                                     "reveal /tmp/a.pdf",
                                     "launch /usr/share/applications/x.desktop",
                                 }));
    EXPECT_EQ(f.trashed, std::vector<std::string>{"/home/u/docs/a.txt"});
    EXPECT_EQ(f.emptiedTrashes, 1);
    // The clipboard receives the full path although the answer names just "a.txt".
    EXPECT_EQ(f.pasteboard.files, std::vector<std::string>{"/home/u/docs/a.txt"});
}

// An exception thrown by the trash hook has to end as a failed answer carrying its text unchanged,
// not escape from the queue that ran it.
TEST(CommandRunnerTests, EmptyingATrashThatKeepsAnItemFails) {
    Fixture f;
    f.trashStays = true;
    EXPECT_EQ(f.run(SystemCommandIntent::emptyTrash()),
              "error: Could not empty the trash: /t/files/a could not be deleted");
}

// The image hook gives nothing for a .txt path, so the run must fail before it touches the
// clipboard. The write counter would also catch a write that happened to put the same text back.
TEST(CommandRunnerTests, AFailedImageCopyLeavesTheClipboardAlone) {
    Fixture f;
    f.pasteboard.text = "kept";
    EXPECT_EQ(f.run(CommandAction::CopyImage{"/tmp/notes.txt"}), "error: Could not open /tmp/notes.txt");
    EXPECT_EQ(f.pasteboard.writes, 0);
    EXPECT_EQ(f.pasteboard.text, "kept");
}

// The address is well formed, but the desktop refuses it. The answer has the same wording as for
// an address that cannot be parsed.
TEST(CommandRunnerTests, ARefusedAddressIsReportedAsInvalid) {
    Fixture f;
    f.workspace.opens = false;
    EXPECT_EQ(f.run(URLLaunch{"https://example.com", std::nullopt}), "error: Invalid URL: https://example.com");
}

TEST(CommandRunnerTests, AnOpenerThatFailsWhileWatchedFailsTheRunWithItsReason) {
    Fixture f;
    // This reason arrives while the run is still waiting, so it becomes the whole answer in place
    // of the success that a started opener would otherwise give.
    f.workspace.openerFailure = "No application is set to open plain text files.";
    // Previewing and showing in the file manager fall back on openers too.
    for (const auto& action : std::vector<CommandAction>{
             CommandAction::OpenPath{"/"}, URLLaunch{"https://example.com", std::nullopt},
             CommandAction::QuickLook{"/tmp/notes.txt"}, CommandAction::RevealInFinder{"/tmp/notes.txt"}}) {
        EXPECT_EQ(f.run(action), "error: No application is set to open plain text files.");
    }
}

// The same refusal that makes a web address "Invalid URL" is worded by action here: showing a file
// blames the missing file manager, previewing names the program that was not found.
TEST(CommandRunnerTests, APreviewOrFileManagerThatCannotStartFailsTheRun) {
    Fixture f;
    f.workspace.opens = false;
    EXPECT_EQ(f.run(CommandAction::RevealInFinder{"/tmp/notes.txt"}),
              "error: No file manager is installed to show this file.");
    EXPECT_EQ(f.run(CommandAction::QuickLook{"/tmp/notes.txt"}),
              "error: Could not open /tmp/notes.txt. The program \"xdg-open\" was not found.");
}

TEST(CommandRunnerTests, AnOpenerStillRunningWhenTheWatchEndsHasOpenedAndOnlyItsLaterFailureIsTold) {
    using namespace std::chrono_literals;
    struct Case {
        CommandAction action;
        // The reason the opener gives when it ends after the answer, or nothing when it ends well,
        // in which case `told` must stay empty.
        std::optional<std::string> laterEnd;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {CommandAction::OpenPath{"/tmp"},
         "No file manager is installed to open folders.",
         {"tmp: No file manager is installed to open folders."}},
        {CommandAction::QuickLook{"/home/u/notes.txt"},
         "No application is set to open plain text files.",
         {"notes.txt: No application is set to open plain text files."}},
        {URLLaunch{"https://example.com", std::nullopt},
         "No application is set to open web addresses.",
         {"https://example.com: No application is set to open web addresses."}},
        {CommandAction::RevealInFinder{"/home/u/notes.txt"}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each case starts the clock, the queues and the late failures from
        // nothing.
        Fixture f;
        f.workspace.openersKeepRunning = true;
        std::vector<std::string> answers;
        f.start(c.action, answers);
        f.pool.runAll();       // the opener starts
        f.main.runUntilIdle(); // and is watched from now on
        // Stopping one millisecond short of the limit pins the boundary: no answer yet, then the
        // last millisecond brings it.
        f.main.advance(OpenerWatch::answerWithin - 1ms);
        EXPECT_TRUE(answers.empty());
        f.main.advance(1ms);
        EXPECT_EQ(answers, std::vector<std::string>{"<none>"});
        // The panel has moved on: the run keeps its answer, and a failure is told apart.
        f.workspace.endOpeners(c.laterEnd);
        settle(f.main, f.pool);
        EXPECT_EQ(answers, std::vector<std::string>{"<none>"});
        // The subject is the last path component for files and folders, so /home/u/notes.txt is
        // told as "notes.txt", while an address is given whole.
        EXPECT_EQ(f.lateFailures, c.told);
    }
}

TEST(CommandRunnerTests, ACancelledRunTellsNothingOfItsOpener) {
    Fixture f;
    f.workspace.openersKeepRunning = true;
    std::vector<std::string> answers;
    const CancellationToken token;
    // Calls the runner directly because start() makes a token of its own, which the test could not
    // cancel.
    f.runner.run(CommandAction::OpenPath{"/tmp"}, token,
                 [&](AsyncResult<std::optional<std::string>>) { answers.emplace_back("answered"); });
    f.pool.runAll();
    f.main.runUntilIdle();
    // The cancellation falls after the opener has started and is being watched, but before it
    // fails, so neither the failure nor the watch has been able to answer yet.
    token.cancel();
    f.workspace.endOpeners("No file manager is installed to open folders.");
    // Passing the whole watch time shows that its end does not answer a cancelled run either.
    f.main.advance(OpenerWatch::answerWithin);
    settle(f.main, f.pool);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(f.lateFailures.empty());
}

TEST(CommandRunnerTests, TheCalendarAddressStartsThePreferredElseTheDefaultCalendarApplication) {
    // The desktop's lists live in a folder of the test's own.
    const TemporaryDirectory xdg;
    const auto root = xdg.path().string();
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", root + "/config");
    const ScopedEnvironment configDirectories("XDG_CONFIG_DIRS", root + "/xdg");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", root + "/data");
    const ScopedEnvironment dataDirectories("XDG_DATA_DIRS", root + "/system");
    // A fixed desktop name keeps the one of the machine running the test from affecting which
    // default application lists are consulted.
    const ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "GNOME");
    const auto entry = root + "/data/applications/org.example.Agenda.desktop";
    writeFile(entry, "[Desktop Entry]\nType=Application\nName=Agenda\nExec=agenda %u\n");
    Fixture f;
    // The default handler is looked up by its name with the .desktop suffix, as mimeapps.list
    // writes it, whereas the preferred applications in the cases are given without it.
    f.workspace.installed["org.example.Agenda.desktop"] = entry;
    f.workspace.installed["org.example.Planner"] = "/apps/org.example.Planner.desktop";
    struct Case {
        std::optional<std::string> preferred;
        std::optional<std::string> defaultHandler;
        std::string answer;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"org.example.Planner", "org.example.Agenda.desktop", "<none>", {"launch /apps/org.example.Planner.desktop"}},
        {"org.example.Missing", "org.example.Agenda.desktop", "<none>", {"launch " + entry}},
        {std::nullopt, "org.example.Agenda.desktop", "<none>", {"launch " + entry}},
        {std::nullopt, std::nullopt, "error: No calendar application is installed.", {}},
    };
    for (const auto& c : cases) {
        // The list is rewritten for every case. Without a default handler it becomes an empty
        // file, which removes the handler left by the case before; otherwise the last case would
        // still find Agenda.
        writeFile(root + "/config/mimeapps.list",
                  c.defaultHandler ? "[Default Applications]\ntext/calendar=" + *c.defaultHandler + "\n" : "");
        f.workspace.calls.clear();
        EXPECT_EQ(f.run(URLLaunch{"ical://", c.preferred}), c.answer);
        EXPECT_EQ(f.workspace.calls, c.calls);
    }
}
