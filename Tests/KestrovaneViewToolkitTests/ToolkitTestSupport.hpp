#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace kestrovane::ToolkitTestSupport {

// An engine that finds the program's QML modules, as the shell's engine does.
void prepareEngine(QQmlEngine& engine);

// The object a QML document importing QtQuick and Kestrovane.Toolkit makes from
// `body`; null, with the errors logged, when it does not load.
std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& body);

// The value of the QML `expression`, evaluated in a file importing QtQuick and
// Kestrovane.Toolkit; invalid, with the errors logged, when it does not evaluate.
QVariant evaluate(QQmlEngine& engine, const QString& expression);

// `item` in a shown window of its own, exposed once the returned window is; the
// window does not own the item.
std::unique_ptr<QQuickWindow> showInWindow(QQuickItem& item);

} // namespace kestrovane::ToolkitTestSupport
