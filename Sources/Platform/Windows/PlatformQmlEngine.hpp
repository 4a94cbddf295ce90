#pragma once

#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QString;
class QUrl;

namespace kestrovane {

// The one QML engine of the shell's windows (launcher, heads-up display, confetti),
// built on first use and owned by the application object. It finds the program's QML
// modules under qrc:/qt/qml. Main thread only.
[[nodiscard]] QQmlEngine& platformQmlEngine();

// Deletes the engine, once every window it made is gone and before the application
// object goes: deleted with the application, its image reader would wait for a
// thread that no longer ends.
void releasePlatformQmlEngine();

// The address of a component of the platform's QML modules by its path below the shell's,
// Kestrovane.Platform: "KestrovaneHUDView.qml", or "Confetti/ConfettiEmitterView.qml" for
// Kestrovane.Platform.Confetti's.
[[nodiscard]] QUrl platformQmlComponentUrl(const QString& fileName);

// The root item of that component, made with its required `properties`; null, with the
// component's errors in `error`, when it does not load.
[[nodiscard]] std::unique_ptr<QQuickItem> createPlatformQmlView(const QString& fileName, const QVariantMap& properties,
                                                                QString& error);

} // namespace kestrovane
