#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace kestrovane::QmlTestObjects {

// The object a QML document importing QtQuick and Kestrovane.Toolkit makes; null, with
// the errors logged, when it does not load.
[[nodiscard]] std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& body);

// `item` in a shown window of its own, exposed once the returned window is; the
// window does not own the item.
[[nodiscard]] std::unique_ptr<QQuickWindow> showInWindow(QQuickItem& item);

} // namespace kestrovane::QmlTestObjects
