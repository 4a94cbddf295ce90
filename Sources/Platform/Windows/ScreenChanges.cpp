/*
 * Ties all screen signals to one context object, whose deletion ends every connection at once. The
 * returned connection deletes it.
 */
#include "Platform/Windows/ScreenChanges.hpp"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace kestrovane {
namespace {

void watchScreen(QObject* context, QScreen* screen, const std::function<void()>& handler) {
    QObject::connect(screen, &QScreen::geometryChanged, context, [handler] { handler(); });
    QObject::connect(screen, &QScreen::availableGeometryChanged, context, [handler] { handler(); });
}

} // namespace

SignalConnection observeScreenChanges(std::function<void()> handler) {
    auto* context = new QObject(qGuiApp);
    for (auto* screen : QGuiApplication::screens()) {
        watchScreen(context, screen, handler);
    }
    // A screen added later needs its own geometry connections, or its changes would go unnoticed;
    // the handler then runs for the addition itself.
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, context, [context, handler](QScreen* screen) {
        watchScreen(context, screen, handler);
        handler();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, context, [handler] { handler(); });
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, context, [handler] { handler(); });
    // The application owns the context and may delete it first; the guard is then null and
    // deleting it does nothing.
    return SignalConnection([guard = QPointer<QObject>(context)] { delete guard.data(); });
}

} // namespace kestrovane
