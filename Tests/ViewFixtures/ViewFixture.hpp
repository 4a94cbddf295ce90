#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QByteArray;
class QQmlEngine;
class QQuickItem;

namespace kestrovane::ViewFixture {

// One view to draw: a component of one of the program's QML modules, made with the
// given properties, in a window of `size` filled with `background`.
struct Request {
    // "Kestrovane.Toolkit", "Kestrovane.Launcher", "Kestrovane.Platform", "Kestrovane.Platform.Confetti",
    // "Kestrovane.Platform.Setup", "Kestrovane.Onboarding" or "Kestrovane.Settings"
    QString module;
    QString component; // a type of that module, e.g. "Symbol" or "LauncherView"
    QVariantMap properties;
    QSize size{200, 120};
    QColor background{0x1e, 0x1e, 0x1e};
    int waitMilliseconds = 0; // how long animations run before the picture is taken
    // The desktop's colour scheme as the settings views read it.
    bool isDarkAppearance = false;
};

// The request a fixture file describes:
// {"module": …, "component": …, "properties": {…}, "width": …, "height": …, "background": "#rrggbb",
//  "waitMilliseconds": …, "appearance": "light" or "dark"}.
// None, with the reason in `error`, for anything else.
[[nodiscard]] std::optional<Request> parse(const QByteArray& json, QString& error);

// The shell's QML engine (it finds the program's modules and loads nothing from the
// network) with an icon provider whose client has no icons. Main thread.
[[nodiscard]] QQmlEngine& engine();

// The component made with the request's properties; null with the reason in `error`.
[[nodiscard]] std::unique_ptr<QQuickItem> load(QQmlEngine& engine, const Request& request, QString& error);

// The request's view drawn in a window, as the scene graph renders it; null with the
// reason in `error` when it does not load or no frame comes.
[[nodiscard]] QImage render(QQmlEngine& engine, const Request& request, QString& error);

} // namespace kestrovane::ViewFixture
