/*
 * Hands out the xcb connection that Qt opened, or null on other platforms; it stays Qt's, so
 * callers must not disconnect it.
 */
#include "Platform/X11/QtX11Connection.hpp"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace kestrovane {

xcb_connection_t* qtX11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace kestrovane
