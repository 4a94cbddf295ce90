/*
 * Carries out desktop requests by D-Bus calls, detached programs and window activation. Reveal and
 * preview first ask a D-Bus service and fall back to xdg-open when it gives an error. A program
 * that cannot start is reported at once as a DesktopWorkspaceError, while an opener that starts
 * and then fails is reported later through StartedOpener. Details go to the log, and the user gets
 * a sentence. The bus connection and the watcher of opener ends belong to the workspace and are
 * shared by its calls.
 */
#include "Platform/Workspace/LinuxDesktopWorkspace.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/DesktopEntry/DesktopApplication.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Processes/DetachedProcess.hpp"
#include "Platform/Processes/DetachedProgramEnds.hpp"
#include "Platform/Processes/TerminalLauncher.hpp"
#include "Platform/Workspace/EwmhWindowActivator.hpp"
#include "Platform/Workspace/OpenerFailure.hpp"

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
    // The path is made absolute and its dot segments are removed as text, without resolving links:
    // "/home/a/../b.txt" becomes "/home/b.txt".
    return qt(fileURL(fs::absolute(path).lexically_normal().string()));
}

const Logger& desktopLogger() {
    static const Logger instance("desktop");
    return instance;
}

// An address may carry a token: the log names only its scheme.
std::string loggedTarget(const std::string& target) {
    // "mailto:someone" is logged as "mailto: address". A path starting with a slash is logged
    // whole even if it contains a colon, and so is a target without one.
    const auto described = target.starts_with('/') ? std::string::npos : target.find(':');
    return described == std::string::npos ? target : target.substr(0, described) + ": address";
}

using OpenerSentence = std::optional<std::string> (*)(const OpenedTarget&, std::optional<int>);

// xdg-open for the target, watched: its exit status goes to the log, and `sentence`
// says what it means to the user. Throws DetachedLaunchError when it cannot start.
StartedOpener watchedOpener(DetachedProgramEnds& ends, const std::string& target, OpenerSentence sentence) {
    // std::function needs a callable it can copy, so the program sits behind a shared pointer. The
    // call to whenEnded moves it out, which is why a second call would have nothing left to watch.
    auto opener = std::make_shared<WatchedDetachedProgram>(launchDetachedWatched({{"xdg-open", target}, {}}));
    // `ends` is captured by reference and belongs to the workspace, so whenEnded must be called
    // while the workspace still exists.
    return {[&ends, opener, target, sentence](StartedOpener::Ended ended) {
        ends.await(std::move(*opener), [target, sentence,
                                        ended = std::move(ended)](std::optional<int> exitCode) mutable {
            // No exit code means that the end is not known, which is not taken for a failure; the
            // user hears only of a status other than zero.
            if (!exitCode || *exitCode == 0) {
                ended(std::nullopt);
                return;
            }
            desktopLogger().info(fmt::format("xdg-open ended with status {} for {}", *exitCode, loggedTarget(target)));
            ended(sentence(OpenedTarget::describing(target), exitCode));
        });
    }};
}

// Why the application did not start, naming its program as the entry does.
std::string launchFailure(const std::string& application, const DetachedLaunchError& error) {
    using Reason = DetachedLaunchError::Reason;
    switch (error.reason()) {
    case Reason::notInstalled:
        return fmt::format("Could not start {}: {} is not installed.", application, error.program());
    case Reason::cannotRun:
        return fmt::format("Could not start {}: {} cannot be run ({}).", application, error.program(), error.cause());
    case Reason::folder:
        return fmt::format("Could not start {}: its folder {} cannot be opened ({}).", application, error.program(),
                           error.cause());
    // Leaves the switch for the general sentence below, which quotes the error's own text.
    case Reason::other:
        break;
    }
    return fmt::format("Could not start {}. {}", application, error.what());
}

// Lets callers use either form of an id: "org.gnome.Maps" gains the suffix, and
// "org.gnome.Maps.desktop" stays as it is.
std::string withDesktopSuffix(const std::string& applicationID) {
    return applicationID.ends_with(".desktop") ? applicationID : applicationID + ".desktop";
}

// The XDG environment is read again on each call, so no lookup relies on values kept from an
// earlier one.
std::optional<DesktopApplication> installedApplication(const std::string& applicationID) {
    return DesktopApplicationCatalog::find(withDesktopSuffix(applicationID), XdgEnvironment::fromProcessEnvironment());
}

} // namespace

// One private connection per workspace, so tests can point it at their own bus.
struct LinuxDesktopWorkspace::Bus {
    QDBusConnection connection;

    // With an address the workspace opens a connection of its own; without one it uses the session
    // connection that Qt shares across the process.
    explicit Bus(const std::optional<std::string>& address)
        : connection(address ? QDBusConnection::connectToBus(qt(*address), connectionName())
                             : QDBusConnection::sessionBus()) {}
    ~Bus() {
        // Only a connection opened for an address is closed here. Closing the shared session
        // connection would cut off its other users in the process.
        if (connection.name() != QDBusConnection::sessionBus().name()) {
            QDBusConnection::disconnectFromBus(connection.name());
        }
    }

    // Qt looks connections up by name and would hand back an existing one for a repeated name. The
    // counter gives "kestrovane-workspace-0", then "kestrovane-workspace-1", and is atomic so that
    // workspaces made on different threads get different names.
    static QString connectionName() {
        static std::atomic<int> counter = 0;
        return QStringLiteral("kestrovane-workspace-%1").arg(counter++);
    }

    // Nothing when the call reached a service that answered without an error; else
    // the bus's error, for the log.
    std::optional<std::string> call(const QString& service, const QString& path, const QString& interface,
                                    const QString& method, const QList<QVariant>& arguments) {
        if (!connection.isConnected()) {
            return "no session bus";
        }
        auto message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        // Blocks the calling thread for at most 5000 milliseconds. A timeout comes back as an
        // error message, so callers treat a silent service like a missing one and take their
        // fallback.
        const auto reply = connection.call(message, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            return std::nullopt;
        }
        return (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
    }
};

LinuxDesktopWorkspace::LinuxDesktopWorkspace(std::optional<std::string> busAddress)
    : bus_(std::make_unique<Bus>(busAddress)), openerEnds_(std::make_unique<DetachedProgramEnds>()) {}

LinuxDesktopWorkspace::~LinuxDesktopWorkspace() = default;

StartedOpener LinuxDesktopWorkspace::open(const std::string& target) {
    try {
        return watchedOpener(*openerEnds_, target, OpenerFailure::opening);
    } catch (const DetachedLaunchError& error) {
        // Covers only an opener that could not start; a bad exit status arrives later through
        // whenEnded.
        throw DesktopWorkspaceError(fmt::format("Could not open {}. {}", target, error.what()));
    }
}

void LinuxDesktopWorkspace::launchApplication(const std::string& desktopEntryPath,
                                              const std::vector<std::string>& targets) {
    const auto application = DesktopApplication::read(desktopEntryPath, fs::path(desktopEntryPath).filename(),
                                                      XdgEnvironment::fromProcessEnvironment());
    if (!application) {
        throw DesktopWorkspaceError(fmt::format("Could not open the application at {}", desktopEntryPath));
    }
    try {
        const auto program = application->commandLine(targets);
        // A terminal entry's program needs a terminal to show itself in; others start detached.
        // Both use the entry's working directory, and a DetachedLaunchError from either ends in
        // the catch below.
        if (application->terminal) {
            TerminalLauncher::run(program, application->workingDirectory);
        } else {
            launchDetached({program, application->workingDirectory});
        }
    } catch (const DetachedLaunchError& error) {
        desktopLogger().info(fmt::format("{} did not start: {}", application->desktopFileID, error.what()));
        throw DesktopWorkspaceError(launchFailure(application->localizedName, error));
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
    // The suffix is added before stem() takes it off again, because stem() cuts at the last dot: a
    // bare "org.gnome.Maps" would otherwise shrink to "org.gnome".
    std::vector<std::string> classNames{fs::path(withDesktopSuffix(applicationID)).stem().string()};
    // The executable's name is a second candidate for windows whose class differs from the id.
    // Without an installed entry the id alone is tried.
    if (application) {
        classNames.push_back(application->executableName());
    }
    return EwmhWindowActivator::activate(classNames);
}

StartedOpener LinuxDesktopWorkspace::reveal(const std::string& path) {
    const auto refusal =
        bus_->call(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                   QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"),
                   {QStringList{fileAddress(path)}, QString()});
    // An answer without an error counts as shown, so no opener starts and the result reports
    // success at once.
    if (!refusal) {
        return StartedOpener::done();
    }
    // Without any application for folders the opener would only try web browsers, which
    // on a bare window manager takes it seconds: the answer is known now.
    if (!XdgDefaultApplications::applicationFor(XdgEnvironment::fromProcessEnvironment(), "inode/directory")) {
        desktopLogger().info("No file manager showed the file (" + *refusal + "), and no application opens folders");
        throw DesktopWorkspaceError(OpenerFailure::noFileManager);
    }
    desktopLogger().info("No file manager showed the file (" + *refusal + "); opening its folder instead");
    try {
        // xdg-open gets the folder that holds the item, not the item: for "/home/a/notes.txt" it
        // opens "/home/a".
        return watchedOpener(*openerEnds_, fs::absolute(path).lexically_normal().parent_path().string(),
                             OpenerFailure::showing);
    } catch (const DetachedLaunchError& error) {
        desktopLogger().info(std::string("The folder could not be opened either: ") + error.what());
        throw DesktopWorkspaceError(OpenerFailure::noFileManager);
    }
}

StartedOpener LinuxDesktopWorkspace::preview(const std::string& path) {
    const auto refusal = bus_->call(
        QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("/org/gnome/NautilusPreviewer"),
        QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("ShowFile"), {fileAddress(path), 0, false});
    if (!refusal) {
        return StartedOpener::done();
    }
    desktopLogger().info("No previewer showed the file (" + *refusal + "); opening it instead");
    // Errors from open already are DesktopWorkspaceError and pass through unchanged.
    return open(path);
}

void LinuxDesktopWorkspace::openTerminal(const std::string& commandLine,
                                         const std::optional<std::string>& workingDirectory) {
    try {
        TerminalLauncher::open(commandLine, workingDirectory);
    } catch (const DetachedLaunchError& error) {
        // Turns the launch error into the type the interface promises, so callers need not know
        // about detached processes.
        throw DesktopWorkspaceError(error.what());
    }
}

} // namespace kestrovane
