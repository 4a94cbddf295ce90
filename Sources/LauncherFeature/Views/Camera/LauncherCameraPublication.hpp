#pragma once

#include "KestrovaneShared/Signal.hpp"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class CameraModel;
class LauncherCameraInteractionCoordinator;

// The camera model and the camera's actions as the camera surface reads them:
// the phase and failure by name, the feedback by name ("" for none), the newest
// frame unconverted, and the actions ("id", "title", "shortcutCaps"), the primary
// one first. Frames notify on their own signal. Main thread only.
class LauncherCameraPublication final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The camera is published by the launcher.")
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY stateChanged)
    Q_PROPERTY(QString feedback READ feedback NOTIFY stateChanged)
    Q_PROPERTY(bool isMirrored READ isMirrored NOTIFY stateChanged)
    Q_PROPERTY(bool isShutterOpening READ isShutterOpening NOTIFY stateChanged)
    Q_PROPERTY(qint64 captureRevision READ captureRevision NOTIFY stateChanged)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY stateChanged)
    Q_PROPERTY(QVariant frame READ frame NOTIFY frameChanged)

public:
    LauncherCameraPublication(CameraModel& model, const LauncherCameraInteractionCoordinator& coordinator,
                              QObject* parent = nullptr);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString failure() const;
    [[nodiscard]] QString feedback() const;
    [[nodiscard]] bool isMirrored() const;
    [[nodiscard]] bool isShutterOpening() const;
    [[nodiscard]] qint64 captureRevision() const;
    [[nodiscard]] QVariantList actions() const;
    [[nodiscard]] QVariant frame() const;

Q_SIGNALS:
    void stateChanged();
    void frameChanged();

private:
    CameraModel& model_;
    const LauncherCameraInteractionCoordinator& coordinator_;
    bool wasShutterOpening_ = false;
    SignalConnection observing_;
};

} // namespace kestrovane
