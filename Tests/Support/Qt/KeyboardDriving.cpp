/*
 * Sends key events directly to the window, so Qt passes them on to the focused item without the
 * platform's input; queued work is processed after the last event.
 */
#include "Support/Qt/KeyboardDriving.hpp"

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace kestrovane::test {

void pressKey(QWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers);
        QGuiApplication::sendEvent(&window, &event);
    }
    QCoreApplication::processEvents();
}

void typeText(QWindow& window, const QString& text) {
    for (const auto character : text) {
        // Qt's letter keys have the codes of capitals, so "a" gives key 0x41, while the event's
        // text keeps the lower case.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(character));
            QGuiApplication::sendEvent(&window, &event);
        }
    }
    QCoreApplication::processEvents();
}

std::string focusedName(QWindow& window) {
    auto* focus = window.focusObject();
    // With no focus object the loop is skipped and the result is empty. Otherwise it climbs from
    // the focused element until a name turns up.
    for (auto* accessible = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr; accessible != nullptr;
         accessible = accessible->parent()) {
        const auto name = accessible->text(QAccessible::Name);
        if (!name.isEmpty()) {
            return name.toStdString();
        }
    }
    return "";
}

} // namespace kestrovane::test
