/*
 * Sets up the settings window and handles its closing. The close shortcut is caught in the key
 * handler and goes through close(), so it ends in the same closeEvent, and the same callback, as
 * the title bar's button.
 */
#include "Platform/Setup/Settings/SettingsWindow.hpp"

#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "SettingsFeature/Controls/ShortcutRecorderKeys.hpp"

#include <QKeyEvent>

namespace kestrovane {
namespace {

// What the key types without modifiers: the keysym's Latin-1 character on X11, else Qt's key.
QString unmodifiedText(const QKeyEvent& event) {
    const auto keysym = event.nativeVirtualKey();
    // Printable ASCII keysyms equal their characters, so 0x71 gives "q". The event's own text
    // would not do: with Ctrl held it is a control character.
    if (keysym >= 0x20 && keysym < 0x7f) {
        return QString(QChar(static_cast<char16_t>(keysym)));
    }
    if (event.key() >= 0x20 && event.key() < 0x7f) {
        return QString(QChar(static_cast<char16_t>(event.key())));
    }
    return {};
}

} // namespace

SettingsWindow::SettingsWindow(std::function<void()> willClose) : willClose_(std::move(willClose)) {
    setTitle(QStringLiteral("Kestrovane Settings"));
    setMinimumSize(QSize(minimumWidth, minimumHeight));
    resize(width, height);
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    QQuickWindow::closeEvent(event);
    if (willClose_) {
        willClose_();
    }
}

void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = LinuxKeyMapping::descriptorModifiers(static_cast<std::uint16_t>(event->nativeModifiers()));
    // Checked before the base class passes the key to the focused item.
    if (ShortcutRecorderKeys::isCloseShortcut(modifiers, unmodifiedText(*event).toStdString())) {
        event->accept();
        close();
        return;
    }
    QQuickWindow::keyPressEvent(event);
}

} // namespace kestrovane
