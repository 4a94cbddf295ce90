/*
 * Turns a snippet of QML into a live object and puts an item into a shown window, so tests can
 * write just the component they need.
 */
#include "QmlTestObjects.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane::QmlTestObjects {

std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& body) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kestrovane.Toolkit\n" + body, QUrl(QStringLiteral("qrc:/test.qml")));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    return std::unique_ptr<QObject>(component.create());
}

std::unique_ptr<QQuickWindow> showInWindow(QQuickItem& item) {
    auto window = std::make_unique<QQuickWindow>();
    window->resize(200, 200);
    item.setParentItem(window->contentItem());
    window->show();
    testing::processEventsUntil([&] { return window->isExposed(); });
    return window;
}

} // namespace kestrovane::QmlTestObjects
