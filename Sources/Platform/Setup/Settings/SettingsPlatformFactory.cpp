/*
 * Assembles the functions through which the settings reach the desktop. The calendar and picker
 * clients are passed on as given, while the catalogue lookup and the login item are bound here.
 */
#include "Platform/Setup/Settings/SettingsPlatformFactory.hpp"

#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Setup/Settings/SettingsApplicationCatalog.hpp"
#include "Platform/Setup/Settings/XdgAutostartLoginItem.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace kestrovane {

SettingsPlatformDependencies SettingsPlatformFactory::live(SettingsCalendarClient calendar, SettingsPickerClient picker,
                                                           DesktopWorkspace& workspace) {
    // Both login item closures below share this one object, which lives as long as either of them
    // does. The program's path is read once, here, and needs the QCoreApplication to exist
    // already.
    const auto loginItem = std::make_shared<const XdgAutostartLoginItem>(
        XdgEnvironment::fromProcessEnvironment(),
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    return {
        .calendar = std::move(calendar),
        .picker = std::move(picker),
        .applicationCatalog = SettingsApplicationCatalog::client(
            [&workspace](const std::string& desktopFileID) { return workspace.applicationPath(desktopFileID); }),
        .loginItemSnapshot = [loginItem] { return loginItem->snapshot(); },
        .setLoginItemEnabled = [loginItem](bool isEnabled) { loginItem->setEnabled(isEnabled); },
    };
}

} // namespace kestrovane
