/*
 * Takes a snapshot of the desktop that decides which system commands can be offered. It searches
 * the executable path for a fixed list of programs, reads the session variables and asks the
 * session bus for its names. What cannot be found is left out rather than reported as an error.
 */
#include "Platform/LocalSources/SystemCommandEnvironmentProbe.hpp"

#include "KestrovaneShared/Processes/EnvironmentValue.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QStringList>

#include <unistd.h>

#include <string>

namespace kestrovane {
namespace {

constexpr const char* usedPrograms[] = {"gdbus",          "systemctl", "pactl",  "wpctl",   "gsettings",
                                        "xfconf-query",   "gio",       "wmctrl", "xdotool", "xset",
                                        "kscreen-doctor", "udisksctl", "lsblk"};

void addBusNames(const QDBusReply<QStringList>& reply, std::set<std::string>& into) {
    if (!reply.isValid()) {
        return;
    }
    for (const auto& name : reply.value()) {
        // Names such as ":1.42" are assigned to each connection by the bus and do not identify a
        // service.
        if (!name.startsWith(':')) {
            into.insert(name.toStdString());
        }
    }
}

} // namespace

SystemCommandEnvironment probeSystemCommandEnvironment() {
    const auto xdg = XdgEnvironment::fromProcessEnvironment();
    SystemCommandEnvironment environment;
    for (const char* program : usedPrograms) {
        for (const auto& folder : xdg.executableSearchPath) {
            const auto path = folder + "/" + program;
            if (xdg.canExecute(path)) {
                environment.programs.emplace(program, path);
                // The first match in search path order wins, as it does in a shell.
                break;
            }
        }
    }
    environment.currentDesktops.insert(xdg.currentDesktops.begin(), xdg.currentDesktops.end());
    const auto sessionType = environmentValue("XDG_SESSION_TYPE").value_or("");
    // DISPLAY alone is not enough, since Wayland sessions often set it for XWayland. DISPLAY ":0"
    // with type "wayland" gives false; with no type it gives true only when WAYLAND_DISPLAY is
    // empty too.
    environment.isX11 =
        !environmentValue("DISPLAY").value_or("").empty() &&
        (sessionType == "x11" || (sessionType.empty() && environmentValue("WAYLAND_DISPLAY").value_or("").empty()));
    environment.dataHome = xdg.dataHome;
    environment.launcherProcessID = std::to_string(::getpid());
    if (const auto bus = QDBusConnection::sessionBus(); bus.isConnected() && bus.interface() != nullptr) {
        addBusNames(bus.interface()->registeredServiceNames(), environment.sessionBusNames);
        // Both replies go into one set, so a name that is running and also activatable appears
        // once.
        addBusNames(bus.interface()->activatableServiceNames(), environment.sessionBusNames);
    }
    return environment;
}

} // namespace kestrovane
