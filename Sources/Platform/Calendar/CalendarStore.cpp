/*
 * Works out which calendar store the desktop offers and handles what depends on that choice.
 * `live` asks the session bus and fixes the kind; `exists` and `openSettings` then branch on it,
 * while the folder path is filled in for both kinds. Desktop programs start through a runner
 * passed in by the caller, which reports a failed start as false rather than throwing.
 */
#include "Platform/Calendar/CalendarStore.hpp"

#include "KestrovaneShared/Files/ApplicationFolders.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/PathResolver.hpp"
#include "Platform/Calendar/CalendarReaderProcess.hpp"
#include "Platform/Calendar/IcsCalendarFolder.hpp"
#include "Platform/Processes/DetachedProcess.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <fmt/format.h>

#include <system_error>

namespace kestrovane {

CalendarStore CalendarStore::live() {
    return {.kind = isDesktopStoreRunning() ? Kind::evolutionDataServer : Kind::icsFolder,
            .icsFolder = ApplicationFolders::live().applicationSupport / "Calendars"};
}

bool CalendarStore::isDesktopStoreRunning() {
    const auto bus = QDBusConnection::sessionBus();
    // A bus that is not connected has no interface to ask, so both checks come before the call.
    // Without a bus the result is false and `live` settles on the folder.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.gnome.evolution.dataserver.Sources5")).value();
}

DesktopProgramRunner CalendarStore::liveProgramRunner() {
    return [](const std::vector<std::string>& arguments) {
        // The empty check must stay first, since `front` needs at least one argument.
        if (arguments.empty() || !findExecutable(arguments.front())) {
            return false;
        }
        try {
            launchDetached({.arguments = arguments, .workingDirectory = std::nullopt});
            return true;
        } catch (const DetachedLaunchError&) {
            return false;
        }
    };
}

std::shared_ptr<CalendarSource> CalendarStore::makeSource() const {
    return CalendarReaderProcess::live(*this);
}

bool CalendarStore::exists() const {
    return kind == Kind::evolutionDataServer || !IcsCalendarFolder::calendarFiles(icsFolder).empty();
}

void CalendarStore::openSettings(const OpenerWatch& openers, const DesktopProgramRunner& run,
                                 OnceCallable<void(std::optional<std::string>)> answer) const {
    if (kind == Kind::evolutionDataServer) {
        answer(run({"gnome-control-center", "online-accounts"})
                   ? std::nullopt
                   : std::optional<std::string>(
                         "GNOME Settings is not installed to add calendar accounts; add them in your calendar "
                         "application."));
        // Returning here keeps `answer` to a single call, as it may be called only once.
        return;
    }
    try {
        createPrivateDirectories(icsFolder);
    } catch (const std::system_error& error) {
        answer(fmt::format("Could not make the calendars folder {}: {}.", icsFolder.string(), error.code().message()));
        return;
    }
    // `answer` is moved into the opener's callback here, so nothing after this line may call it.
    openers.open(icsFolder.string(), OpenerWatch::answering(std::move(answer)));
}

std::string CalendarStore::icsFolderDisplayPath() const {
    // Joining an empty path adds the closing separator: "/x/Calendars" becomes "/x/Calendars/".
    return PathResolver::abbreviatingTilde((icsFolder / "").string());
}

void openLocationSettings(const DesktopProgramRunner& run) {
    run({"gnome-control-center", "location"});
}

} // namespace kestrovane
