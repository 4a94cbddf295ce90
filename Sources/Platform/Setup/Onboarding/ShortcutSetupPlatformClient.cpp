/*
 * Answers the shortcut setup's questions about the desktop and carries out its requests. The
 * keyboard settings functions share one lookup from desktop name to command, so whether a program
 * is offered and which one is started come from the same table.
 */
#include "Platform/Setup/Onboarding/ShortcutSetupPlatformClient.hpp"

#include "Platform/Accessibility/DesktopAccessibilitySetting.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Processes/DetachedProcess.hpp"

#include <QGuiApplication>

namespace kestrovane::ShortcutSetupPlatformClient {

bool guidancePermissionGranted(const DesktopAccessibilitySetting& accessibility, bool readsDesktopSettings) {
    return !readsDesktopSettings || accessibility.isEnabled();
}

bool requestGuidancePermission(const DesktopAccessibilitySetting& accessibility) {
    // The settings are opened only when switching on fails, since || stops at the first success.
    return accessibility.switchOn() || accessibility.openSettings();
}

std::optional<std::vector<std::string>> keyboardSettingsCommand(const std::vector<std::string>& currentDesktops) {
    // Names are compared exactly and in order: for "ubuntu", "GNOME" the first matches nothing and
    // the second gives gnome-control-center.
    for (const auto& desktop : currentDesktops) {
        if (desktop == "GNOME") {
            return std::vector<std::string>{"gnome-control-center", "keyboard"};
        }
        if (desktop == "KDE") {
            return std::vector<std::string>{"systemsettings", "kcm_keys"};
        }
        if (desktop == "XFCE") {
            return std::vector<std::string>{"xfce4-keyboard-settings"};
        }
        if (desktop == "MATE") {
            return std::vector<std::string>{"mate-keybinding-properties"};
        }
    }
    return std::nullopt;
}

bool hasKeyboardSettings() {
    return keyboardSettingsCommand(XdgEnvironment::fromProcessEnvironment().currentDesktops).has_value();
}

bool openKeyboardSettings() {
    const auto command = keyboardSettingsCommand(XdgEnvironment::fromProcessEnvironment().currentDesktops);
    if (!command) {
        return false;
    }
    // A failed launch becomes false here, so callers need no handling for DetachedLaunchError.
    try {
        launchDetached({*command, std::nullopt});
        return true;
    } catch (const DetachedLaunchError&) {
        return false;
    }
}

std::function<void()> observeReturnToApp(std::function<void()> handler) {
    // Shared so that the returned function can be copied, with each copy ending the same
    // connection; a second call does nothing. Dropping the function without calling it leaves the
    // handler connected.
    auto connection = std::make_shared<QMetaObject::Connection>(
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qGuiApp,
                         [handler = std::move(handler)](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive) {
                                 handler();
                             }
                         }));
    return [connection] { QObject::disconnect(*connection); };
}

} // namespace kestrovane::ShortcutSetupPlatformClient
