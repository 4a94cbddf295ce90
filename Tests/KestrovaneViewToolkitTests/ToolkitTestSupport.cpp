#include "ToolkitTestSupport.hpp"

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace kestrovane::ToolkitTestSupport {

void prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QVariant evaluate(QQmlEngine& engine, const QString& expression) {
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport Kestrovane.Toolkit\nQtObject { property var value: %1 }")
                          .arg(expression)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/evaluate.qml")));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return {};
    }
    const std::unique_ptr<QObject> object(component.create());
    return object ? object->property("value") : QVariant();
}

} // namespace kestrovane::ToolkitTestSupport
