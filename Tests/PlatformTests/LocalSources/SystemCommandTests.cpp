/*
 * Checks the catalog of system commands by describing a desktop to it and comparing the commands
 * that come back. The description holds the installed programs, the names on the session bus, the
 * desktop names and whether X11 is in use. From these the catalog gives a command a process to
 * launch, an intent, a path to open, or an unavailable action with a reason. Most tests compare
 * that choice without starting anything; the mixer test runs the launches for real, with a small
 * script as the mixer. The lookup helpers throw when a command is absent or of another kind, which
 * ends the test with a message.
 */
#include "ApplicationsFeature/LauncherSystemCommandCatalog.hpp"
#include "ApplicationsFeature/SystemCommandActions.hpp"
#include "ApplicationsFeature/SystemCommandEnvironment.hpp"

#include "KestrovaneCommandKit/LauncherBuiltInCommandIconCatalog.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <optional>
#include <set>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// A well-equipped desktop: the programs, bus names and X11 flag that the expectations for GNOME
// rely on. Removing an entry here can turn a command into an unavailable one and break tests that
// look for its launch.
SystemCommandEnvironment gnomeOnX11() {
    SystemCommandEnvironment environment;
    for (const char* program :
         {"gdbus", "systemctl", "pactl", "gsettings", "gio", "wmctrl", "xdotool", "xset", "udisksctl", "lsblk"}) {
        // The paths are plain text for comparison; no test starts a program from this environment.
        environment.programs[program] = std::string("/usr/bin/") + program;
    }
    environment.sessionBusNames = {"org.gnome.ScreenSaver", "org.gnome.SessionManager",
                                   "org.gnome.Mutter.DisplayConfig"};
    environment.currentDesktops = {"ubuntu", "GNOME"};
    environment.isX11 = true;
    environment.dataHome = "/home/al/.local/share";
    // This text comes back as the last argument of the command that quits all applications.
    environment.launcherProcessID = "4242";
    return environment;
}

// The opposite of gnomeOnX11: no bus names, no desktop names and isX11 left at its default.
// Commands that need a session service or X11 fall back to a reason, and sound goes through wpctl
// because pactl is not listed.
SystemCommandEnvironment bareWayland() {
    SystemCommandEnvironment environment;
    environment.programs = {{"gdbus", "/usr/bin/gdbus"}, {"wpctl", "/usr/bin/wpctl"}};
    environment.dataHome = "/home/al/.local/share";
    return environment;
}

// Returns a reference into the given list, so the list must outlive the result. Passing a
// temporary list is fine just as long as the reference is used within the same expression.
const LauncherCommand& find(const std::vector<LauncherCommand>& commands, const std::string& id) {
    for (const auto& command : commands) {
        if (command.id() == id) {
            return command;
        }
    }
    throw std::runtime_error("no command " + id);
}

// Returns a copy of the launch, so a list made just for the call may be passed, as the mixer test
// does. An action of another kind gives a null pointer, which is turned into an exception before
// it can be dereferenced.
ProcessLaunch launchOf(const std::vector<LauncherCommand>& commands, const std::string& id) {
    const auto* launch = find(commands, id).execution().action.as<ProcessLaunch>();
    if (launch == nullptr) {
        throw std::runtime_error(id + " starts no process");
    }
    return *launch;
}

// The reason a command this desktop cannot run gives; none for one it can run.
std::optional<std::string> reasonOf(const LauncherCommand& command) {
    const auto& action = command.execution().action;
    // This check has to come first: the cast below is dereferenced without a test and relies on an
    // unavailable action being a semantic intent that carries a "message" argument.
    if (!SystemCommandActions::isUnavailable(action)) {
        return std::nullopt;
    }
    return action.as<CommandSemanticIntent>()->arguments.at("message");
}

} // namespace

TEST(SystemCommandTests, ListsThirtyCommandsInOrderWithTheirCommonTraits) {
    const auto commands = LauncherSystemCommandCatalog::commands(gnomeOnX11());
    ASSERT_EQ(commands.size(), 30u);
    EXPECT_EQ(commands.front().id(), "system:store");
    EXPECT_EQ(commands.back().id(), "system:shut-down");
    std::set<std::string> ids;
    for (const auto& command : commands) {
        ids.insert(command.id());
        EXPECT_EQ(command.identity().category, CommandCategory::system);
        EXPECT_EQ(command.presentation().accessory.text, "Command");
        // These four open a view inside the launcher, so they must leave it open; the other 26
        // close it.
        const bool opensInside = command.id() == "system:store" || command.id() == "system:my-schedule" ||
                                 command.id() == "system:open-camera" || command.id() == "system:clipboard-history";
        EXPECT_EQ(command.execution().dismissesLauncher, !opensInside) << command.id();
    }
    // A set drops duplicates, so 30 commands with 30 entries here means that no id is used twice.
    EXPECT_EQ(ids.size(), 30u);
    EXPECT_EQ(find(commands, "system:confetti").execution().action, CommandAction(LauncherConfettiIntent::intent()));
    EXPECT_EQ(find(commands, "system:toggle-appearance").search().priority(), 15);
    EXPECT_EQ(find(commands, "system:toggle-hidden-files").search().priority(), 15);
    EXPECT_EQ(find(commands, "system:volume-0").presentation().icon.systemImage, "speaker.slash.fill");
    const std::vector<std::pair<const char*, LauncherCommandIcon>> builtInIcons = {
        {"system:store", LauncherBuiltInCommandIconCatalog::store},
        {"system:my-schedule", LauncherBuiltInCommandIconCatalog::schedule},
        {"system:open-camera", LauncherBuiltInCommandIconCatalog::camera},
        {"system:clipboard-history", LauncherBuiltInCommandIconCatalog::clipboardHistory},
        {"system:confetti", LauncherBuiltInCommandIconCatalog::confetti},
    };
    for (const auto& [id, icon] : builtInIcons) {
        EXPECT_EQ(find(commands, id).presentation().icon, icon) << id;
    }
    EXPECT_EQ(find(commands, "system:volume-75").presentation().title, "Set Volume to 75%");
    // Equal environments must give equal lists, order included, so nothing in a command may differ
    // from one build to the next.
    EXPECT_EQ(commands, LauncherSystemCommandCatalog::commands(gnomeOnX11()));
}

TEST(SystemCommandTests, UsesTheDesktopsOwnServicesAndStandardPrograms) {
    const auto commands = LauncherSystemCommandCatalog::commands(gnomeOnX11());
    struct Case {
        const char* id;
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases = {
        {"system:lock-screen",
         {"call", "--session", "--dest", "org.gnome.ScreenSaver", "--object-path", "/org/gnome/ScreenSaver", "--method",
          "org.gnome.ScreenSaver.Lock"}},
        {"system:sleep", {"suspend"}},
        {"system:show-desktop", {"-k", "on"}},
        {"system:log-out",
         {"call", "--session", "--dest", "org.gnome.SessionManager", "--object-path", "/org/gnome/SessionManager",
          "--method", "org.gnome.SessionManager.Logout", "0"}},
        {"system:shut-down",
         {"call", "--session", "--dest", "org.gnome.SessionManager", "--object-path", "/org/gnome/SessionManager",
          "--method", "org.gnome.SessionManager.Shutdown"}},
        {"system:open-trash", {"open", "trash:///"}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(launchOf(commands, entry.id).arguments, entry.arguments) << entry.id;
    }
    // The mixer runs behind the sound-server check, its arguments passed through.
    const std::vector<Case> mixerCases = {
        {"system:mute-volume", {"/usr/bin/pactl", "set-sink-mute", "@DEFAULT_SINK@", "1"}},
        {"system:toggle-mute", {"/usr/bin/pactl", "set-sink-mute", "@DEFAULT_SINK@", "toggle"}},
        {"system:volume-down", {"/usr/bin/pactl", "set-sink-volume", "@DEFAULT_SINK@", "-10%"}},
    };
    for (const auto& entry : mixerCases) {
        const auto arguments = launchOf(commands, entry.id).arguments;
        // Only the tail is compared, because the check comes before the mixer's own words. The
        // size has to be tested first: with four expected words and a list of three, end() - 4
        // would point before the beginning.
        ASSERT_GE(arguments.size(), entry.arguments.size()) << entry.id;
        EXPECT_EQ(
            std::vector<std::string>(arguments.end() - static_cast<long>(entry.arguments.size()), arguments.end()),
            entry.arguments)
            << entry.id;
    }
    // Emptying the trash is an intent, not a process, so launchOf would throw for it.
    EXPECT_EQ(find(commands, "system:empty-trash").execution().action,
              CommandAction(SystemCommandIntent::emptyTrash()));
    // Quitting applications is a shell script; the launcher's process id reaches it as an argument
    // and is not written into its text.
    const auto quitAll = launchOf(commands, "system:quit-all-apps");
    EXPECT_EQ(quitAll.executable, "/bin/sh");
    EXPECT_EQ(quitAll.arguments.back(), "4242");

    // Fixed levels pass the level and the mute state as arguments; 0 mutes, others unmute.
    const auto zero = launchOf(commands, "system:volume-0").arguments;
    const auto quarter = launchOf(commands, "system:volume-25").arguments;
    EXPECT_EQ(std::vector<std::string>(zero.end() - 2, zero.end()), (std::vector<std::string>{"0%", "1"}));
    EXPECT_EQ(std::vector<std::string>(quarter.end() - 2, quarter.end()), (std::vector<std::string>{"25%", "0"}));
    // For this command the unmuting stands in the script text, which is argument 1, and not in the
    // trailing arguments. Raising the volume of a muted sink thus makes it audible again.
    EXPECT_NE(launchOf(commands, "system:volume-up").arguments.at(1).find("set-sink-mute @DEFAULT_SINK@ 0"),
              std::string::npos);
}

TEST(SystemCommandTests, CommandsTheDesktopCannotCarryOutFailWithAClearReasonAndKeepTheLauncherOpen) {
    struct Case {
        SystemCommandEnvironment environment;
        const char* id;
        const char* reason;
    };
    // There are two kinds of reason. When the desktop lacks a service, the text says what is not
    // running or not offered; when a program is absent, it names the program and the package to
    // install. The empty environment has neither mixer, and the text then asks for pactl, although
    // wpctl alone would also do, as bareWayland shows.
    const std::vector<Case> cases = {
        {bareWayland(), "system:lock-screen",
         "Lock Screen is not available on this desktop: no screen locker is running."},
        {bareWayland(), "system:log-out",
         "Log Out is not available on this desktop: no GNOME, KDE or Xfce session manager is running."},
        {bareWayland(), "system:show-desktop",
         "Show Desktop is not available on this desktop: the window manager offers no way to show the desktop."},
        {bareWayland(), "system:quit-all-apps",
         "Quit All Applications is not available on this desktop: windows can be closed this way only on X11."},
        {{},
         "system:volume-up",
         "Volume Up needs the program \"pactl\"; install the pulseaudio-utils package and try again."},
        {{}, "system:sleep", "Sleep needs the program \"systemctl\"; install the systemd package and try again."},
    };
    for (const auto& item : cases) {
        const auto commands = LauncherSystemCommandCatalog::commands(item.environment);
        const auto& command = find(commands, item.id);
        // For a command that can run, reasonOf gives no value, which is never equal to a text, so
        // this also fails when the command turns out to be available.
        EXPECT_EQ(reasonOf(command), item.reason) << item.id;
        EXPECT_FALSE(command.execution().dismissesLauncher) << item.id;
    }
    const auto commands = LauncherSystemCommandCatalog::commands(bareWayland());
    // Emptying the trash needs neither gio nor a desktop service, so it stays available even here.
    EXPECT_EQ(reasonOf(find(commands, "system:empty-trash")), std::nullopt);
    // Without gio the trash is opened as a plain folder, found by adding "/Trash/files" to
    // dataHome.
    EXPECT_EQ(find(commands, "system:open-trash").execution().action,
              CommandAction(CommandAction::OpenPath{"/home/al/.local/share/Trash/files"}));
    // The same command as for pactl, in the words of wpctl: the subcommand is "set-mute" and the
    // default sink has another name.
    const auto toggle = launchOf(commands, "system:toggle-mute").arguments;
    EXPECT_EQ(std::vector<std::string>(toggle.end() - 4, toggle.end()),
              (std::vector<std::string>{"/usr/bin/wpctl", "set-mute", "@DEFAULT_AUDIO_SINK@", "toggle"}));
}

// Each mixer command run with a mixer that cannot reach a sound server: the failure
// says so and what to start, not the mixer's own words; with a server the command runs.
TEST(SystemCommandTests, AMixerWithoutASoundServerSaysWhatToStart) {
    struct Case {
        const char* mixer;
        const char* id;
    };
    // Both mixers are covered, since the catalog writes different words for each, and so are the
    // different shapes of command: a step up or down, muting, toggling and a fixed level.
    const std::vector<Case> cases = {
        {"pactl", "system:volume-up"},   {"pactl", "system:volume-down"}, {"pactl", "system:mute-volume"},
        {"pactl", "system:volume-50"},   {"wpctl", "system:volume-up"},   {"wpctl", "system:toggle-mute"},
        {"wpctl", "system:volume-down"}, {"wpctl", "system:volume-0"},
    };
    const std::string noServer = "No sound server is running. Start PipeWire (systemctl --user start pipewire "
                                 "pipewire-pulse) or PulseAudio (pulseaudio --start) and try again.";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mixer) + " " + c.id);
        // A new folder for each case, so the log of calls read below holds the calls of this case
        // alone.
        TemporaryDirectory bin;
        const auto mixer = bin.path() / c.mixer;
        // A mixer as the real ones behave without a server: every call fails with their own words.
        writeFile(mixer, "#!/bin/sh\necho 'Connection failure: Connection refused' >&2\nexit 1\n");
        // The script can be started as a program only with the execute permission.
        std::filesystem::permissions(mixer, std::filesystem::perms::owner_all);
        // The folder with the script comes first, so a lookup by bare name finds it before an
        // installed mixer. The system folders stay in the path for the other programs a shell
        // script may call.
        ScopedEnvironment path("PATH", bin.path().string() + ":/usr/bin:/bin");
        SystemCommandEnvironment environment;
        // Only this mixer is listed, so the catalog has no other one to choose.
        environment.programs[c.mixer] = mixer.string();
        const auto launch = launchOf(LauncherSystemCommandCatalog::commands(environment), c.id);
        try {
            (void)liveProcessExecutor().run(launch, CancellationToken());
            // This records a failure without throwing, so the handler below does not swallow it
            // and the rest of the case still runs.
            ADD_FAILURE() << "ran without a sound server";
        } catch (const CommandRunnerError&) {
            // std::current_exception is null outside a handler, so the description has to be made
            // here.
            EXPECT_EQ(AsyncFailure::describing(std::current_exception()).summary(), noServer);
        }

        // With a server the check passes and the mixer itself runs.
        writeFile(mixer, "#!/bin/sh\necho \"$*\" >> \"$0.calls\"\n");
        std::filesystem::permissions(mixer, std::filesystem::perms::owner_all);
        // The launch built before is used again, so the check for a server happens when the
        // command runs, not when the list is built. Starting the server is enough; the commands
        // need not be loaded anew.
        EXPECT_NO_THROW((void)liveProcessExecutor().run(launch, CancellationToken()));
        // If the script was never called there is no log, and the empty text then fails the checks
        // below.
        const auto calls = readFile(bin.path() / (std::string(c.mixer) + ".calls")).value_or("");
        // The first line must be the check, "info" for pactl and "status" for wpctl.
        EXPECT_TRUE(calls.starts_with(std::string(c.mixer) == "pactl" ? "info\n" : "status\n")) << calls;
        // One line would be the check alone; a second one shows that the mixer command followed
        // it.
        EXPECT_GT(std::count(calls.begin(), calls.end(), '\n'), 1) << calls;
    }
}

TEST(SystemCommandTests, AnUnavailableCommandStartsNoProgramAndKeepsItsReasonWhole) {
    // A shell would expand or split this text, so it has to travel as plain data. It must come out
    // unchanged, with the substitution, the backticks and the semicolon still in it.
    const std::string reason = "$(touch /tmp/never) `x` ; done";
    const auto action = SystemCommandActions::unavailable(reason);
    // With no process in the action there is no command line the reason could end up in.
    EXPECT_FALSE(action.is<ProcessLaunch>());
    EXPECT_TRUE(SystemCommandActions::isUnavailable(action));
    EXPECT_EQ(action, CommandAction(SystemCommandIntent::unavailable(reason)));
}
