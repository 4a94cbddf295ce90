/*
 * Compiles QML source text into objects for the toolkit tests and shows items in real windows.
 * evaluate is built on create, so a QML load error reaches its caller as an invalid QVariant.
 */
#include "ToolkitTestSupport.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane::ToolkitTestSupport {

void prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& body) {
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kestrovane.Toolkit\n" + body, QUrl(QStringLiteral("qrc:/test.qml")));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    return std::unique_ptr<QObject>(component.create());
}

QVariant evaluate(QQmlEngine& engine, const QString& expression) {
    // The expression becomes the initial value of a property. The temporary object dies on return,
    // after property has handed the value out as a QVariant.
    const auto object = create(engine, QStringLiteral("QtObject { property var value: %1 }").arg(expression).toUtf8());
    return object ? object->property("value") : QVariant();
}

std::unique_ptr<QQuickWindow> showInWindow(QQuickItem& item) {
    auto window = std::make_unique<QQuickWindow>();
    window->resize(200, 200);
    item.setParentItem(window->contentItem());
    window->show();
    // Exposure arrives through the event loop, so events must be processed before the caller can
    // rely on it.
    test::processEventsUntil([&] { return window->isExposed(); });
    return window;
}

} // namespace kestrovane::ToolkitTestSupport
