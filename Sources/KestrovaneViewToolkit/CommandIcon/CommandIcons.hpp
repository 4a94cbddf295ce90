#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// What the command icon views ask while they draw.
class CommandIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The remote icon's fallback: dimmed while the fetch runs, full once it failed,
    // hidden (0) once an image is there.
    [[nodiscard]] Q_INVOKABLE static qreal remoteFallbackOpacity(bool hasImage, bool fetchFinished);
};

} // namespace kestrovane
