#pragma once

#include <QString>
#include <QUrl>

namespace kestrovane::KestrovanePlatformBundle {

// The shell's own resources (sounds, symbols) are compiled into the
// program under this bundle's name.
inline constexpr const char* name = "KestrovanePlatform.bundle";

// The resource path Qt opens for `relativePath` inside the bundle, e.g. "Sounds/Pop.wav".
[[nodiscard]] inline QString path(const QString& relativePath) {
    return QStringLiteral(":/") + QLatin1String(name) + QLatin1Char('/') + relativePath;
}

[[nodiscard]] inline QUrl url(const QString& relativePath) {
    return QUrl(QStringLiteral("qrc") + path(relativePath));
}

} // namespace kestrovane::KestrovanePlatformBundle
