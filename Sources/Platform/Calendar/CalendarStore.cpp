#include "Platform/Calendar/CalendarStore.hpp"

#include "KestrovaneShared/AtomicFile.hpp"
#include "Platform/Calendar/EdsCalendarSource.hpp"
#include "Platform/Calendar/IcsCalendarSource.hpp"
#include "Platform/Launcher/DesktopWorkspace.hpp"
#include "Platform/Launcher/DetachedProcess.hpp"

#include <system_error>

namespace kestrovane {

CalendarStore CalendarStore::live() {
    return {.kind = EdsCalendarSource::isRegistryRunning() ? Kind::evolutionDataServer : Kind::icsFolder,
            .icsFolder = IcsCalendarSource::defaultFolder()};
}

DesktopProgramRunner CalendarStore::liveProgramRunner() {
    return [](const std::vector<std::string>& arguments) {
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
    if (kind == Kind::evolutionDataServer) {
        return std::make_shared<EdsCalendarSource>();
    }
    return std::make_shared<IcsCalendarSource>(icsFolder);
}

bool CalendarStore::exists() const {
    return kind == Kind::evolutionDataServer || IcsCalendarSource(icsFolder).isAvailable();
}

void CalendarStore::openSettings(DesktopWorkspace& workspace, const DesktopProgramRunner& run) const {
    if (kind == Kind::evolutionDataServer) {
        run({"gnome-control-center", "online-accounts"});
        return;
    }
    try {
        createPrivateDirectories(icsFolder);
    } catch (const std::system_error&) {
        return; // nothing to show when the folder cannot be made
    }
    workspace.openIgnoringFailure(icsFolder.string());
}

void openLocationSettings(const DesktopProgramRunner& run) {
    run({"gnome-control-center", "location"});
}

} // namespace kestrovane
