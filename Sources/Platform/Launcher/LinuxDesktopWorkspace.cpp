/*
 * Hands work to the desktop: xdg-open for opening a target, desktop entries for starting
 * applications, window class names for raising one that runs, and D-Bus services for showing
 * files. The two D-Bus requests go through Bus::call, and when no service answers they fall back
 * to opening the folder or the file. Launch errors that the opening and starting methods catch
 * leave as DesktopWorkspaceError, so a caller handles one type. The D-Bus calls block the calling
 * thread.
 */
#include "Platform/Launcher/LinuxDesktopWorkspace.hpp"

#include "KestrovaneShared/WebURL.hpp"
#include "Platform/DesktopEntry/DesktopApplication.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Launcher/DetachedProcess.hpp"
#include "Platform/Launcher/EwmhWindowActivator.hpp"
#include "Platform/Launcher/TerminalLauncher.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>

#include <fmt/format.h>

#include <atomic>
#include <filesystem>
#include <memory>

namespace kestrovane {

namespace {

namespace fs = std::filesystem;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Built from the path's bytes: a name that is not UTF-8 reaches the file manager unchanged.
QString fileAddress(const std::string& path) {
    // The path is made absolute against the current folder and normalised as text, without
    // following links: "/home/a/../b.txt" becomes "/home/b.txt" before it is turned into an
    // address.
    return qt(fileURL(fs::absolute(path).lexically_normal().string()));
}

// What xdg-open's exit code says, in the user's words; nothing for success or
// an opener still running.
std::optional<std::string> openerFailure(const std::string& target, std::optional<int> exitCode) {
    if (!exitCode || *exitCode == 0) {
        return std::nullopt;
    }
    // Statuses 2 and 3 have their own wording; any other, such as 4, reads "xdg-open ended with
    // status 4".
    switch (*exitCode) {
    case 2:
        return fmt::format("Could not open {}: it does not exist.", target);
    case 3:
        return fmt::format("Could not open {}: no application is set up to open it.", target);
    default:
        return fmt::format("Could not open {}: xdg-open ended with status {}.", target, *exitCode);
    }
}

// Accepts an ID in either form: "editor" becomes "editor.desktop", and "editor.desktop" stays as
// it is.
std::string withDesktopSuffix(const std::string& applicationID) {
    return applicationID.ends_with(".desktop") ? applicationID : applicationID + ".desktop";
}

std::optional<DesktopApplication> installedApplication(const std::string& applicationID) {
    return DesktopApplicationCatalog::find(withDesktopSuffix(applicationID), XdgEnvironment::fromProcessEnvironment());
}

} // namespace

// One private connection per workspace, so tests can point it at their own bus.
struct LinuxDesktopWorkspace::Bus {
    QDBusConnection connection;

    // With an address a separate named connection is opened; without one the process-wide session
    // connection is shared.
    explicit Bus(const std::optional<std::string>& address)
        : connection(address ? QDBusConnection::connectToBus(qt(*address), connectionName())
                             : QDBusConnection::sessionBus()) {}
    ~Bus() {
        // Only the named connection is closed here. The session connection belongs to the whole
        // process, and closing it would cut off its other users.
        if (connection.name() != QDBusConnection::sessionBus().name()) {
            QDBusConnection::disconnectFromBus(connection.name());
        }
    }

    static QString connectionName() {
        // Qt hands back the existing connection when a name is reused, so each needs its own:
        // "kestrovane-workspace-0", then "-1". The counter is atomic so that threads building
        // workspaces at once still get different names.
        static std::atomic<int> counter = 0;
        return QStringLiteral("kestrovane-workspace-%1").arg(counter++);
    }

    // Whether the call reached a service that answered without an error.
    bool call(const QString& service, const QString& path, const QString& interface, const QString& method,
              const QList<QVariant>& arguments) {
        if (!connection.isConnected()) {
            return false;
        }
        auto message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        // Waits up to 5000 ms. A missing service or a timeout comes back as an error message,
        // which counts as false and lets the caller fall back.
        return connection.call(message, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
    }
};

LinuxDesktopWorkspace::LinuxDesktopWorkspace(std::optional<std::string> busAddress)
    : bus_(std::make_unique<Bus>(busAddress)) {}

// Defined here because destroying the unique_ptr needs the complete Bus type, which exists only in
// this source file.
LinuxDesktopWorkspace::~LinuxDesktopWorkspace() = default;

StartedOpener LinuxDesktopWorkspace::open(const std::string& target) {
    try {
        // The returned closure shares ownership of the watched program, so its exit code can still
        // be asked for after this method has returned.
        auto opener = std::make_shared<WatchedDetachedProgram>(launchDetachedWatched({{"xdg-open", target}, {}}));
        return {[opener, target] { return openerFailure(target, opener->exitCode()); }};
    } catch (const DetachedLaunchError& error) {
        throw DesktopWorkspaceError(fmt::format("Could not open {}. {}", target, error.what()));
    }
}

void LinuxDesktopWorkspace::launchApplication(const std::string& desktopEntryPath,
                                              const std::vector<std::string>& targets) {
    // The entry is read straight from its path, not looked up in the catalog; its file name is
    // passed along as the ID.
    const auto application = DesktopApplication::read(desktopEntryPath, fs::path(desktopEntryPath).filename(),
                                                      XdgEnvironment::fromProcessEnvironment());
    if (!application) {
        throw DesktopWorkspaceError(fmt::format("Could not open the application at {}", desktopEntryPath));
    }
    try {
        const auto program = application->commandLine(targets);
        if (application->terminal) {
            TerminalLauncher::run(program, application->workingDirectory);
        } else {
            launchDetached({program, application->workingDirectory});
        }
    } catch (const DetachedLaunchError& error) {
        // Covers both the terminal and the direct start; exceptions of other types pass through
        // unchanged.
        throw DesktopWorkspaceError(fmt::format("Could not start {}. {}", application->localizedName, error.what()));
    }
}

std::optional<std::string> LinuxDesktopWorkspace::applicationPath(const std::string& applicationID) {
    if (auto application = installedApplication(applicationID)) {
        return application->path;
    }
    return std::nullopt;
}

bool LinuxDesktopWorkspace::activateRunningApplication(const std::string& applicationID) {
    const auto application = installedApplication(applicationID);
    // The suffix is added before the stem is taken, so a dotted ID stays whole:
    // "org.example.Editor" gives "org.example.Editor", where the stem of the bare ID would be
    // "org.example".
    std::vector<std::string> classNames{fs::path(withDesktopSuffix(applicationID)).stem().string()};
    // An application without an installed entry is still looked for, by its ID alone.
    if (application) {
        classNames.push_back(application->executableName());
    }
    return EwmhWindowActivator::activate(classNames);
}

void LinuxDesktopWorkspace::reveal(const std::string& path) {
    const bool shown =
        bus_->call(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                   QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"),
                   {QStringList{fileAddress(path)}, QString()});
    if (!shown) {
        // The containing folder is opened instead: for "/home/a/notes.txt" that is "/home/a".
        openIgnoringFailure(fs::absolute(path).lexically_normal().parent_path().string());
    }
}

void LinuxDesktopWorkspace::preview(const std::string& path) {
    const bool shown = bus_->call(
        QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("/org/gnome/NautilusPreviewer"),
        QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("ShowFile"), {fileAddress(path), 0, false});
    if (!shown) {
        // If xdg-open cannot be started, the DesktopWorkspaceError from open reaches the caller.
        open(path);
    }
}

void LinuxDesktopWorkspace::openTerminal(const std::string& commandLine,
                                         const std::optional<std::string>& workingDirectory) {
    try {
        TerminalLauncher::open(commandLine, workingDirectory);
    } catch (const DetachedLaunchError& error) {
        throw DesktopWorkspaceError(error.what());
    }
}

} // namespace kestrovane
