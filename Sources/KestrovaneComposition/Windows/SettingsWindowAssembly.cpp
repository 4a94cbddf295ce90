/*
 * Puts together the settings window's controller: the recorder item's desktop hooks are set first,
 * then the controller receives one callback that reloads the model and another that builds the
 * view. Building the view prepares the engine's icons and theme before the QML is loaded. The
 * model is held by reference, while the icon client is kept inside the building callback.
 */
#include "KestrovaneComposition/Windows/SettingsWindowAssembly.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "Platform/HotKeys/X11KeyboardLayout.hpp"
#include "Platform/Setup/Settings/SettingsWindowController.hpp"
#include "Platform/Windows/DesktopColorScheme.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"
#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeature/Views/SettingsTheme.hpp"
#include "SettingsFeature/Views/SettingsView.hpp"
#include "SettingsFeature/Views/ShortcutRecorderItem.hpp"

#include <QApplication>
#include <QQuickItem>

namespace kestrovane {
namespace {

// The result is null when the view did not load; the reason is then in the log.
std::unique_ptr<QQuickItem> makeSettingsContent(SettingsModel& model, const KestrovaneIconClient& icons) {
    auto& engine = platformQmlEngine();
    // The settings may open before the launcher has been shown, from the tray.
    IconImageProvider::installUnlessPresent(engine, icons);
    auto& theme = SettingsTheme::of(engine);
    auto* scheme = new DesktopColorScheme(QDBusConnection::sessionBus(), &theme);
    // The theme is the connection's context object, so Qt drops the connection with it and the
    // captured reference is not used afterwards.
    QObject::connect(scheme, &DesktopColorScheme::darkChanged, &theme,
                     [&theme, scheme] { theme.setDark(scheme->isDark()); });
    QString error;
    auto view = SettingsView::make(engine, {.model = model, .beep = [] { QApplication::beep(); }}, error);
    if (!view.root) {
        Logger("Settings").error("the settings view did not load: " + error.toStdString());
    }
    // The root is a member of a local, which a plain return would try to copy, so it is moved out
    // explicitly.
    return std::move(view.root);
}

} // namespace

std::unique_ptr<SettingsWindowController>
makeSettingsWindowController(ApplicationActivationCoordinator& activation, SettingsModel& model,
                             KestrovaneIconClient icons, std::function<void(bool isRecording)> setShortcutRecording) {
    ShortcutRecorderItem::setDesktop({
        .unshiftedKeysym = &X11KeyboardLayout::unshiftedKeysym,
        .setRecording = std::move(setShortcutRecording),
    });
    return std::make_unique<SettingsWindowController>(SettingsWindowController::Dependencies{
        .activationCoordinator = activation,
        .reload = [&model](OnceCallable<void()> completion) { model.reload(std::move(completion)); },
        .makeContent = [&model, icons = std::move(icons)] { return makeSettingsContent(model, icons); },
    });
}

} // namespace kestrovane
