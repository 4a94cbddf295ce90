#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The panel in place of the preview: its texts, badge and spinner.
struct CameraPermissionPanelValue {
    Q_GADGET
    QML_VALUE_TYPE(cameraPermissionPanelValue)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString help MEMBER help)
    Q_PROPERTY(bool showsBadge MEMBER showsBadge)
    Q_PROPERTY(bool showsProgress MEMBER showsProgress)

public:
    QString title{};
    QString help{};
    bool showsBadge = false;
    bool showsProgress = false;

    friend bool operator==(const CameraPermissionPanelValue&, const CameraPermissionPanelValue&) = default;
};

// What the footer shows on its right.
struct CameraFooterTrailingValue {
    Q_GADGET
    QML_VALUE_TYPE(cameraFooterTrailingValue)
    // "none", "palette", "progress" or "actionButtons".
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString progressText MEMBER progressText)
    Q_PROPERTY(bool showsActionsButton MEMBER showsActionsButton)

public:
    QString kind = QStringLiteral("none");
    QString progressText{};
    bool showsActionsButton = false;

    friend bool operator==(const CameraFooterTrailingValue&, const CameraFooterTrailingValue&) = default;
};

// The white flash after a photo.
struct CameraFlashValue {
    Q_GADGET
    QML_VALUE_TYPE(cameraFlashValue)
    Q_PROPERTY(bool flashes MEMBER flashes)
    Q_PROPERTY(double peakOpacity MEMBER peakOpacity)
    Q_PROPERTY(int fadeMilliseconds MEMBER fadeMilliseconds)

public:
    bool flashes = false;
    double peakOpacity = 0;
    int fadeMilliseconds = 0;

    friend bool operator==(const CameraFlashValue&, const CameraFlashValue&) = default;
};

// The camera views' texts, layers and footer content, as QML reads them from the
// camera publication's phase, failure and feedback names.
class LauncherCameraViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    [[nodiscard]] Q_INVOKABLE static kestrovane::CameraPermissionPanelValue permissionPanel(const QString& phase,
                                                                                            const QString& failure);
    // Empty without feedback.
    [[nodiscard]] Q_INVOKABLE static QString feedbackMessage(const QString& feedback);
    [[nodiscard]] Q_INVOKABLE static kestrovane::CameraFooterTrailingValue
    footerTrailing(const QString& phase, int actionCount, bool isPaletteVisible);
    // The command's title, or the camera command's own for an empty one.
    [[nodiscard]] Q_INVOKABLE static QString footerTitle(const QString& commandTitle);
    [[nodiscard]] Q_INVOKABLE static QSizeF paletteMaximumSize(const QSizeF& panel);
    [[nodiscard]] Q_INVOKABLE static bool showsPreview(const QString& phase);
    [[nodiscard]] Q_INVOKABLE static bool showsShutter(const QString& phase);
    [[nodiscard]] Q_INVOKABLE static kestrovane::CameraFlashValue flash(int captureRevision);
};

} // namespace kestrovane
