#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The camera views' texts, layers and footer content, as QML reads them from the
// camera publication's phase, failure and feedback names.
class LauncherCameraViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "title", "help", "showsBadge", "showsProgress".
    [[nodiscard]] Q_INVOKABLE static QVariantMap permissionPanel(const QString& phase, const QString& failure);
    // Empty without feedback.
    [[nodiscard]] Q_INVOKABLE static QString feedbackMessage(const QString& feedback);
    // "kind" ("none", "palette", "progress", "actionButtons"), "progressText", "showsActionsButton".
    [[nodiscard]] Q_INVOKABLE static QVariantMap footerTrailing(const QString& phase, int actionCount,
                                                                bool isPaletteVisible);
    // The command's title, or the camera command's own for an empty one.
    [[nodiscard]] Q_INVOKABLE static QString footerTitle(const QString& commandTitle);
    [[nodiscard]] Q_INVOKABLE static QSizeF paletteMaximumSize(const QSizeF& panel);
    [[nodiscard]] Q_INVOKABLE static bool showsPreview(const QString& phase);
    [[nodiscard]] Q_INVOKABLE static bool showsShutter(const QString& phase);
    // "peakOpacity" and "fadeMilliseconds"; empty when the revision does not flash.
    [[nodiscard]] Q_INVOKABLE static QVariantMap flash(qint64 captureRevision);
};

} // namespace kestrovane
