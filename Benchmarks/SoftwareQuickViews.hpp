#pragma once

// What the view benchmarks share: a GUI application drawing Qt Quick in software, and
// view components compiled once from one engine, as the launcher compiles its views at
// start. The platform (xcb under Xvfb, or offscreen) is the environment's choice.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kestrovane::benchmarks {

inline QGuiApplication& softwareQuickApplication() {
    static int argc = 1;
    static char name[] = "kestrovane-benchmark";
    static char* argv[] = {name, nullptr};
    static auto* made = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return new QGuiApplication(argc, argv);
    }();
    return *made;
}

// A component of the launcher's QML module, such as "LauncherCommandListView {}", from
// the shared warm engine; callers keep it for the process.
inline QQmlComponent& launcherComponent(const QByteArray& declaration) {
    static auto* engine = [] {
        softwareQuickApplication();
        auto* made = new QQmlEngine;
        made->addImportPath(QStringLiteral("qrc:/qt/qml"));
        return made;
    }();
    auto* component = new QQmlComponent(engine);
    component->setData("import Kestrovane.Launcher\n" + declaration, QUrl("qrc:/benchmark.qml"));
    return *component;
}

} // namespace kestrovane::benchmarks
