/*
 * Decides how each system command is carried out on the current desktop and returns that as an
 * action, without running anything itself. Each function tests the environment for session bus
 * services, installed programs, the desktop's name or X11, and takes the first way that fits. The
 * result is a process to launch, a shell script, a path to open or an intent. When nothing fits,
 * the result is an action that carries a message for the user, so callers get an action in each
 * case. The audio commands share one more layer, which picks a mixer program and checks the sound
 * server when the command runs.
 */
#include "ApplicationsFeature/SystemCommandActions.hpp"

#include "ApplicationsFeature/SystemCommandEnvironment.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrovane::SystemCommandActions {
namespace {

constexpr const char* shell = "/bin/sh";
// $0 of the scripts below; what the shell names in its own messages.
constexpr const char* scriptName = "kestrovane";

// Builds sh -c text kestrovane arguments. The shell takes the word after the script as $0, so the
// first entry of arguments is $1. Values handed over this way are not parsed as shell code, unlike
// text pasted into the script.
ProcessLaunch script(const std::string& text, std::vector<std::string> arguments = {}) {
    std::vector<std::string> all{"-c", text, scriptName};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return ProcessLaunch{shell, std::move(all), std::nullopt};
}

// The reason is a clause without a final period, since the format adds one: "Lock Screen is not
// available on this desktop: no screen locker is running."
CommandAction notOnThisDesktop(const std::string& what, const std::string& reason) {
    return unavailable(fmt::format("{} is not available on this desktop: {}.", what, reason));
}

// Program and package are separate because their names can differ: Sleep needs systemctl, which
// comes in the systemd package.
CommandAction missingProgram(const std::string& what, const std::string& program, const std::string& package) {
    return unavailable(
        fmt::format("{} needs the program \"{}\"; install the {} package and try again.", what, program, package));
}

// Prepares a gdbus call on the session bus, or returns nothing when gdbus is missing or the
// destination is not on the bus. Callers use the empty result to move on to their next option. The
// method is given in full, with its interface in front.
std::optional<ProcessLaunch> sessionCall(const SystemCommandEnvironment& environment, const std::string& destination,
                                         const std::string& objectPath, const std::string& method,
                                         std::vector<std::string> arguments = {}) {
    const auto gdbus = environment.program("gdbus");
    if (!gdbus || !environment.hasBusName(destination)) {
        return std::nullopt;
    }
    std::vector<std::string> all{"call",          "--session", "--dest",   destination,
                                 "--object-path", objectPath,  "--method", method};
    // The method's own arguments have to come last: gdbus reads what follows the method name as
    // parameters, in GVariant text form.
    all.insert(all.end(), arguments.begin(), arguments.end());
    return ProcessLaunch{*gdbus, std::move(all), std::nullopt};
}

// The interface is stored apart from the object path because the path does not always follow from
// it: the freedesktop service uses plain /ScreenSaver.
struct ScreenSaverService {
    const char* name;
    const char* objectPath;
    const char* interface;
};

// The screen lockers and savers that answer on the session bus, most specific first.
constexpr ScreenSaverService screenSavers[] = {
    {"org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver"},
    {"org.xfce.ScreenSaver", "/org/xfce/ScreenSaver", "org.xfce.ScreenSaver"},
    {"org.cinnamon.ScreenSaver", "/org/cinnamon/ScreenSaver", "org.cinnamon.ScreenSaver"},
    {"org.mate.ScreenSaver", "/org/mate/ScreenSaver", "org.mate.ScreenSaver"},
    {"org.freedesktop.ScreenSaver", "/ScreenSaver", "org.freedesktop.ScreenSaver"},
};

// Tries the services in table order and returns the call for the first one on the bus. The method
// is a bare name that gets the service's interface in front: Lock becomes
// org.gnome.ScreenSaver.Lock.
std::optional<ProcessLaunch> screenSaverCall(const SystemCommandEnvironment& environment, const std::string& method,
                                             std::vector<std::string> arguments = {}) {
    for (const auto& service : screenSavers) {
        // The arguments are copied for each attempt. Moving them would leave nothing for the next
        // service when this one is absent.
        if (auto call = sessionCall(environment, service.name, service.objectPath,
                                    std::string(service.interface) + "." + method, arguments)) {
            return call;
        }
    }
    return std::nullopt;
}

// The values index the three method tables in sessionManagerCall, so their order has to match:
// logOut is 0, restart 1, shutDown 2.
enum class SessionEnd { logOut, restart, shutDown };

// Asks GNOME, then KDE, then Xfce, and returns the call for the first session manager on the bus.
// The tables hold each one's method names in the order of SessionEnd, so restart becomes Reboot,
// logoutAndReboot or Restart.
std::optional<ProcessLaunch> sessionManagerCall(const SystemCommandEnvironment& environment, SessionEnd end) {
    static constexpr const char* gnome[] = {"Logout", "Reboot", "Shutdown"};
    static constexpr const char* kde[] = {"logout", "logoutAndReboot", "logoutAndShutdown"};
    static constexpr const char* xfce[] = {"Logout", "Restart", "Shutdown"};
    const auto index = static_cast<std::size_t>(end);
    // GNOME shows its confirmation; the others are asked to let applications save.
    std::vector<std::string> gnomeArguments;
    // Of the three GNOME methods only Logout is given an argument; Reboot and Shutdown are called
    // with none.
    if (end == SessionEnd::logOut) {
        gnomeArguments = {"0"};
    }
    if (auto call = sessionCall(environment, "org.gnome.SessionManager", "/org/gnome/SessionManager",
                                std::string("org.gnome.SessionManager.") + gnome[index], gnomeArguments)) {
        return call;
    }
    if (auto call =
            sessionCall(environment, "org.kde.Shutdown", "/Shutdown", std::string("org.kde.Shutdown.") + kde[index])) {
        return call;
    }
    std::vector<std::string> xfceArguments{"true"};
    // Xfce's Logout takes one more boolean in front of the one that Restart and Shutdown take, so
    // the list is replaced as a whole.
    if (end == SessionEnd::logOut) {
        xfceArguments = {"false", "true"};
    }
    // The bus name is org.xfce.SessionManager, while the interface is written
    // org.xfce.Session.Manager with another dot. The two are not interchangeable.
    return sessionCall(environment, "org.xfce.SessionManager", "/org/xfce/SessionManager",
                       std::string("org.xfce.Session.Manager.") + xfce[index], xfceArguments);
}

// Shared by the three commands that end the session. The title in what is used only for the
// message when no session manager is found.
CommandAction endSession(const SystemCommandEnvironment& environment, SessionEnd end, const std::string& what) {
    if (auto call = sessionManagerCall(environment, end)) {
        return *call;
    }
    return notOnThisDesktop(what, "no GNOME, KDE or Xfce session manager is running");
}

enum class Mixer { pactl, wpctl, none };

// Prefers pactl when both programs are installed. The answer says which program exists, not
// whether a sound server is running; mixerScript tests that later.
Mixer mixer(const SystemCommandEnvironment& environment) {
    if (environment.program("pactl")) {
        return Mixer::pactl;
    }
    return environment.program("wpctl") ? Mixer::wpctl : Mixer::none;
}

// Names just pactl although wpctl would do as well, so the user gets a single package to install.
CommandAction noMixer(const std::string& what) {
    return missingProgram(what, "pactl", "pulseaudio-utils");
}

// Said in place of the mixer's own words ("Connection failure: Connection refused")
// when no sound server answers it.
constexpr const char* noSoundServer =
    "No sound server is running. Start PipeWire (systemctl --user start pipewire pipewire-pulse) or PulseAudio "
    "(pulseaudio --start) and try again.";

// Runs `body`, which names the mixer program found as "$mixer", once the mixer has
// reached the sound server; without one it ends saying so.
CommandAction mixerScript(const SystemCommandEnvironment& environment, Mixer mixer, const std::string& body,
                          std::vector<std::string> arguments = {}) {
    // Each program has its own harmless query that needs the server: pactl info and wpctl status.
    const char* probe = mixer == Mixer::pactl ? "info" : "status";
    // Puts the program's path in front of the caller's arguments. The mixer must not be none here:
    // that value would select wpctl and dereference an empty result. The callers' switch
    // statements sort it out beforehand.
    arguments.insert(arguments.begin(), *environment.program(mixer == Mixer::pactl ? "pactl" : "wpctl"));
    // The shift drops the mixer's path, so the caller's first argument is $1 again inside the
    // body. Doubled braces are literal braces to fmt, while the body goes in as a value and may
    // contain ${level:-0} unescaped. The message stands in single quotes and therefore must not
    // contain one.
    return script(fmt::format("mixer=$1\nshift\n\"$mixer\" {} >/dev/null 2>&1 || {{ echo '{}' >&2; exit 1; }}\n{}",
                              probe, noSoundServer, body),
                  std::move(arguments));
}

// The mixer program with `arguments`, behind the same check.
CommandAction mixerRun(const SystemCommandEnvironment& environment, Mixer mixer, std::vector<std::string> arguments) {
    // The quoted "$@" hands each argument over unchanged, and exec lets the mixer take the shell's
    // place, so its exit status becomes that of the command.
    return mixerScript(environment, mixer, "exec \"$mixer\" \"$@\"", std::move(arguments));
}

// pactl lets volumes pass 100 %; this puts the default sink back at 100 % when they do.
constexpr const char* pactlCapAtFull =
    "level=$(\"$mixer\" get-sink-volume @DEFAULT_SINK@ | grep -o '[0-9]*%' | head -n 1 | tr -d %)\n"
    "if [ \"${level:-0}\" -gt 100 ]; then \"$mixer\" set-sink-volume @DEFAULT_SINK@ 100%; fi\n";

} // namespace

CommandAction unavailable(const std::string& message) {
    return SystemCommandIntent::unavailable(message);
}

// Recognizes the actions made by unavailable through their intent id. Process launches and other
// kinds of action are not semantic intents and give false.
bool isUnavailable(const CommandAction& action) {
    const auto* intent = action.as<CommandSemanticIntent>();
    return intent != nullptr && intent->id == SystemCommandIntent::unavailableID;
}

CommandAction lockScreen(const SystemCommandEnvironment& environment) {
    // logind's lock request succeeds even with no locker listening, so a locker is asked directly.
    if (auto call = screenSaverCall(environment, "Lock")) {
        return *call;
    }
    return notOnThisDesktop("Lock Screen", "no screen locker is running");
}

CommandAction sleep(const SystemCommandEnvironment& environment) {
    if (const auto systemctl = environment.program("systemctl")) {
        return ProcessLaunch{*systemctl, {"suspend"}, std::nullopt};
    }
    return missingProgram("Sleep", "systemctl", "systemd");
}

CommandAction showDesktop(const SystemCommandEnvironment& environment) {
    // KWin is reached through its global shortcut service, with the shortcut's name as the
    // argument. This comes before the X11 test because it does not depend on X11.
    if (auto call = sessionCall(environment, "org.kde.kglobalaccel", "/component/kwin",
                                "org.kde.kglobalaccel.Component.invokeShortcut", {"Show Desktop"})) {
        return *call;
    }
    if (!environment.isX11) {
        return notOnThisDesktop("Show Desktop", "the window manager offers no way to show the desktop");
    }
    // Looked up after the X11 test, so users of other display servers are not told to install a
    // program that could not help them.
    if (const auto wmctrl = environment.program("wmctrl")) {
        // This switches the show-desktop mode on; it does not toggle it.
        return ProcessLaunch{*wmctrl, {"-k", "on"}, std::nullopt};
    }
    return missingProgram("Show Desktop", "wmctrl", "wmctrl");
}

CommandAction startScreenSaver(const SystemCommandEnvironment& environment) {
    // SetActive with true starts the saver, where lockScreen sends Lock to the same services.
    if (auto call = screenSaverCall(environment, "SetActive", {"true"})) {
        return *call;
    }
    // The X server's built-in saver is the fallback. Having xset installed is not enough, since
    // the program can be present in a session that is not X11.
    if (const auto xset = environment.program("xset"); xset && environment.isX11) {
        return ProcessLaunch{*xset, {"s", "activate"}, std::nullopt};
    }
    return notOnThisDesktop("Start Screen Saver", "no screen saver is running");
}

CommandAction turnDisplayOff(const SystemCommandEnvironment& environment) {
    // Sets a property instead of calling a method of the service, so the arguments are the
    // interface, the property and the value. Properties.Set expects a variant, which the angle
    // brackets express in GVariant text.
    if (auto call = sessionCall(environment, "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                                "org.freedesktop.DBus.Properties.Set",
                                {"org.gnome.Mutter.DisplayConfig", "PowerSaveMode", "<int32 3>"})) {
        return *call;
    }
    // Requires the KDE desktop as well as the program, because kscreen-doctor may be installed
    // while another desktop is running.
    if (const auto kscreen = environment.program("kscreen-doctor"); kscreen && environment.isDesktop("KDE")) {
        return ProcessLaunch{*kscreen, {"--dpms", "off"}, std::nullopt};
    }
    if (const auto xset = environment.program("xset"); xset && environment.isX11) {
        return ProcessLaunch{*xset, {"dpms", "force", "off"}, std::nullopt};
    }
    return notOnThisDesktop("Turn Display Off", "the display server offers no way to turn the displays off");
}

CommandAction toggleAppearance(const SystemCommandEnvironment& environment) {
    // gsettings prints strings in single quotes, so the script compares with 'prefer-dark'
    // including the quotes. Any other setting, default or prefer-light, leads to dark. $key holds
    // the schema and the key name and has to stay unquoted to split into two arguments.
    if (environment.isDesktop("GNOME") && environment.program("gsettings")) {
        return script("key='org.gnome.desktop.interface color-scheme'\n"
                      "if [ \"$(gsettings get $key)\" = \"'prefer-dark'\" ]; then\n"
                      "  gsettings set $key default\n"
                      "else\n"
                      "  gsettings set $key prefer-dark\n"
                      "fi");
    }
    return notOnThisDesktop("Toggle Appearance", "only GNOME's light and dark styles can be switched");
}

CommandAction toggleHiddenFiles(const SystemCommandEnvironment& environment) {
    // The new state comes from the GTK 3 setting alone: true becomes false and anything else
    // becomes true. The GTK 4 schema is looked up first because gsettings fails on a schema that
    // is not installed, and grep -x accepts whole lines only.
    if (environment.isDesktop("GNOME") && environment.program("gsettings")) {
        // GTK 3 and GTK 4 file managers and dialogs keep separate settings; both follow the GTK 3 one.
        return script(
            "show=true\n"
            "if [ \"$(gsettings get org.gtk.Settings.FileChooser show-hidden)\" = true ]; then show=false; fi\n"
            "gsettings set org.gtk.Settings.FileChooser show-hidden $show\n"
            "if gsettings list-schemas | grep -qx org.gtk.gtk4.Settings.FileChooser; then\n"
            "  gsettings set org.gtk.gtk4.Settings.FileChooser show-hidden $show\n"
            "fi");
    }
    if (environment.isDesktop("XFCE")) {
        // Here xfconf-query does the flipping itself through -T, so no script has to read the old
        // value. Without the program the function falls through to the message below.
        if (const auto xfconf = environment.program("xfconf-query")) {
            return ProcessLaunch{*xfconf, {"-c", "thunar", "-p", "/last-show-hidden", "-T"}, std::nullopt};
        }
    }
    return notOnThisDesktop("Toggle Hidden Files", "only the GNOME and Xfce file managers can be switched");
}

CommandAction emptyTrash(const SystemCommandEnvironment&) {
    // Emptied by the launcher's own trash code: gio reports success even where gvfs
    // is missing and nothing was emptied.
    return SystemCommandIntent::emptyTrash();
}

CommandAction openTrash(const SystemCommandEnvironment& environment) {
    // KDE is excluded even when gio is installed. There, and where gio is missing, the trash
    // folder under the data directory is opened as an ordinary path.
    if (const auto gio = environment.program("gio"); gio && !environment.isDesktop("KDE")) {
        return ProcessLaunch{*gio, {"open", "trash:///"}, std::nullopt};
    }
    return CommandAction::OpenPath{environment.dataHome + "/Trash/files"};
}

namespace {

// Sets the default output's mute state: "1" mutes, "toggle" flips it.
CommandAction setMute(const SystemCommandEnvironment& environment, const std::string& state, const std::string& title) {
    switch (const auto found = mixer(environment)) {
    case Mixer::pactl:
        return mixerRun(environment, found, {"set-sink-mute", "@DEFAULT_SINK@", state});
    case Mixer::wpctl:
        return mixerRun(environment, found, {"set-mute", "@DEFAULT_AUDIO_SINK@", state});
    case Mixer::none:
        break;
    }
    return noMixer(title);
}

} // namespace

CommandAction muteVolume(const SystemCommandEnvironment& environment) {
    return setMute(environment, "1", "Mute Volume");
}

CommandAction toggleMute(const SystemCommandEnvironment& environment) {
    return setMute(environment, "toggle", "Toggle Mute");
}

CommandAction volumeUp(const SystemCommandEnvironment& environment) {
    switch (const auto found = mixer(environment)) {
    case Mixer::pactl:
        // The steps run in order: raise, cap, unmute. From 95% the raise gives 105%, which the cap
        // sets back to 100%. A failed raise ends the script before the other two. The cap text
        // ends with a newline, so the unmute command starts on a line of its own.
        return mixerScript(environment, found,
                           std::string("\"$mixer\" set-sink-volume @DEFAULT_SINK@ +10% || exit 1\n") + pactlCapAtFull +
                               "\"$mixer\" set-sink-mute @DEFAULT_SINK@ 0");
    case Mixer::wpctl:
        // wpctl enforces the limit itself through -l 1.0, so no cap step is needed. The unmute
        // runs only after the volume was changed.
        return mixerScript(
            environment, found,
            "\"$mixer\" set-volume -l 1.0 @DEFAULT_AUDIO_SINK@ 10%+ && \"$mixer\" set-mute @DEFAULT_AUDIO_SINK@ 0");
    case Mixer::none:
        break;
    }
    return noMixer("Volume Up");
}

// Lowering leaves the mute state as it is, while volumeUp also unmutes. The two programs write the
// step differently: the sign comes first for pactl and last for wpctl.
CommandAction volumeDown(const SystemCommandEnvironment& environment) {
    switch (const auto found = mixer(environment)) {
    case Mixer::pactl:
        return mixerRun(environment, found, {"set-sink-volume", "@DEFAULT_SINK@", "-10%"});
    case Mixer::wpctl:
        return mixerRun(environment, found, {"set-volume", "@DEFAULT_AUDIO_SINK@", "10%-"});
    case Mixer::none:
        break;
    }
    return noMixer("Volume Down");
}

CommandAction setVolume(const SystemCommandEnvironment& environment, int percent) {
    // Out-of-range input is clamped: 130 becomes 100% and -5 becomes 0%. The percent sign is part
    // of the argument both mixers receive.
    const auto level = std::to_string(std::clamp(percent, 0, 100)) + "%";
    // Level 0 also mutes and any higher level unmutes, so a chosen level is heard even if the
    // output was muted before. For 50 the script receives 50% and 0.
    const auto muted = percent <= 0 ? "1" : "0";
    switch (const auto found = mixer(environment)) {
    case Mixer::pactl:
        // Level and mute state travel as $1 and $2 of the body, counted after mixerScript has
        // shifted the mixer's path away. The && leaves the mute state untouched when setting the
        // volume fails.
        return mixerScript(
            environment, found,
            "\"$mixer\" set-sink-volume @DEFAULT_SINK@ \"$1\" && \"$mixer\" set-sink-mute @DEFAULT_SINK@ \"$2\"",
            {level, muted});
    case Mixer::wpctl:
        return mixerScript(
            environment, found,
            "\"$mixer\" set-volume @DEFAULT_AUDIO_SINK@ \"$1\" && \"$mixer\" set-mute @DEFAULT_AUDIO_SINK@ \"$2\"",
            {level, muted});
    case Mixer::none:
        break;
    }
    return noMixer(fmt::format("Set Volume to {}", level));
}

// The script reads the active window first and stops if there is none, since it would otherwise
// minimize each window it finds. The search then lists the visible windows of the current
// workspace, and the empty name pattern matches any title.
CommandAction hideOtherApplications(const SystemCommandEnvironment& environment) {
    if (!environment.isX11) {
        return notOnThisDesktop("Hide All Apps Except Frontmost", "windows can be minimized this way only on X11");
    }
    // The script calls xdotool by name, so its presence is checked while the action is built and a
    // missing program gives a clear message.
    if (!environment.program("xdotool")) {
        return missingProgram("Hide All Apps Except Frontmost", "xdotool", "xdotool");
    }
    // Windows of the current workspace only: panels and the desktop are on every workspace.
    return script("active=$(xdotool getactivewindow) || exit 1\n"
                  "for window in $(xdotool search --onlyvisible --desktop \"$(xdotool get_desktop)\" --name ''); do\n"
                  "  [ \"$window\" = \"$active\" ] || xdotool windowminimize \"$window\"\n"
                  "done");
}

// The active window is noted before the loop because each raise changes it. In the wmctrl list the
// second column is the workspace, and -1 marks windows shown on all of them, which are skipped. If
// no active window was found, the last step is left out.
CommandAction unhideAllApplications(const SystemCommandEnvironment& environment) {
    if (!environment.isX11) {
        return notOnThisDesktop("Unhide All Hidden Apps", "windows can be restored this way only on X11");
    }
    // Both programs are needed, and the first one missing is reported. The name is passed twice
    // because program and package are called the same.
    for (const char* program : {"wmctrl", "xdotool"}) {
        if (!environment.program(program)) {
            return missingProgram("Unhide All Hidden Apps", program, program);
        }
    }
    // Raising each managed window restores it; the window that was active is raised last.
    return script("active=$(xdotool getactivewindow)\n"
                  "wmctrl -l | while read -r window desktop rest; do\n"
                  "  [ \"$desktop\" = -1 ] || wmctrl -i -a \"$window\"\n"
                  "done\n"
                  "[ -z \"$active\" ] || wmctrl -i -a \"$active\"");
}

// Takes devices that lsblk marks as removable and of type disk, unmounts what is mounted on each,
// then powers it off. A line with two fields has a mount point; an unmounted partition prints one
// field and is passed over. With /dev/sdb1 mounted, sdb1 is unmounted before sdb is powered off.
// The first failure ends the script, leaving the remaining disks as they are.
CommandAction ejectAllDisks(const SystemCommandEnvironment& environment) {
    if (!environment.program("udisksctl") || !environment.program("lsblk")) {
        return missingProgram("Eject All Disks", "udisksctl", "udisks2");
    }
    // Device names are passed as arguments, never evaluated.
    return script("count=0\n"
                  "for disk in $(lsblk -dnrpo NAME,RM,TYPE | awk '$2 == 1 && $3 == \"disk\" { print $1 }'); do\n"
                  "  for part in $(lsblk -nrpo NAME,MOUNTPOINT \"$disk\" | awk 'NF == 2 { print $1 }'); do\n"
                  "    udisksctl unmount --no-user-interaction -b \"$part\" || exit 1\n"
                  "  done\n"
                  "  udisksctl power-off --no-user-interaction -b \"$disk\" || exit 1\n"
                  "  count=$((count + 1))\n"
                  "done\n"
                  "if [ $count = 0 ]; then echo 'No removable disks to eject'; else echo \"Ejected $count disks\"; fi");
}

// wmctrl -lp adds the process id as the third column, which the script compares with the
// launcher's own. The -c option sends a close request, so an application can still ask about
// unsaved work or stay open.
CommandAction quitAllApplications(const SystemCommandEnvironment& environment) {
    if (!environment.isX11) {
        return notOnThisDesktop("Quit All Applications", "windows can be closed this way only on X11");
    }
    if (!environment.program("wmctrl")) {
        return missingProgram("Quit All Applications", "wmctrl", "wmctrl");
    }
    // Asks each window to close; windows on every workspace (panels, the desktop) and
    // the launcher's own ($1) are spared.
    return script("wmctrl -lp | while read -r window desktop pid rest; do\n"
                  "  [ \"$desktop\" = -1 ] || [ \"$pid\" = \"$1\" ] || wmctrl -i -c \"$window\"\n"
                  "done",
                  {environment.launcherProcessID});
}

// The title given here and in the two functions below begins the message shown when no session
// manager answers, so it matches the command's title in the catalog.
CommandAction logOut(const SystemCommandEnvironment& environment) {
    return endSession(environment, SessionEnd::logOut, "Log Out");
}

CommandAction restart(const SystemCommandEnvironment& environment) {
    return endSession(environment, SessionEnd::restart, "Restart");
}

CommandAction shutDown(const SystemCommandEnvironment& environment) {
    return endSession(environment, SessionEnd::shutDown, "Shut Down");
}

} // namespace kestrovane::SystemCommandActions
