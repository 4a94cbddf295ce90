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

std::string focusedName(QWindow& window) {
    auto* focus = window.focusObject();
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
