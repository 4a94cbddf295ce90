#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class CameraModel;
class LauncherCameraInteractionCoordinator;

// One of the camera's actions.
struct LauncherCameraActionValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherCameraActionValue)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QStringList shortcutCaps MEMBER shortcutCaps)

public:
    QString id{};
    QString title{};
    QStringList shortcutCaps{};

    friend bool operator==(const LauncherCameraActionValue&, const LauncherCameraActionValue&) = default;
};

// The camera as its surface draws it, but for the frames: the phase and failure by
// name, the feedback by name ("" for none), and the actions, the primary one first.
struct LauncherCameraStateValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherCameraStateValue)
    Q_PROPERTY(QString phase MEMBER phase)
    Q_PROPERTY(QString failure MEMBER failure)
    Q_PROPERTY(QString feedback MEMBER feedback)
    Q_PROPERTY(bool isMirrored MEMBER isMirrored)
    Q_PROPERTY(bool isShutterOpening MEMBER isShutterOpening)
    // An int, the type QML reads it as.
    Q_PROPERTY(int captureRevision MEMBER captureRevision)
    Q_PROPERTY(QList<kestrovane::LauncherCameraActionValue> actions MEMBER actions)
    // The first action; empty without actions.
    Q_PROPERTY(kestrovane::LauncherCameraActionValue primaryAction READ primaryAction)

public:
    QString phase = QStringLiteral("permissionRequired");
    QString failure{};
    QString feedback{};
    bool isMirrored = true;
    bool isShutterOpening = false;
    int captureRevision = 0;
    QList<LauncherCameraActionValue> actions{};

    [[nodiscard]] LauncherCameraActionValue primaryAction() const {
        return actions.isEmpty() ? LauncherCameraActionValue() : actions.front();
    }

    friend bool operator==(const LauncherCameraStateValue&, const LauncherCameraStateValue&) = default;
};

// The camera model and the camera's actions as the camera surface reads them: its
// state, and the newest frame unconverted, which notifies on its own signal. Main
// thread only.
class LauncherCameraPublication final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The camera is published by the launcher.")
    Q_PROPERTY(kestrovane::LauncherCameraStateValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariant frame READ frame NOTIFY frameChanged)

public:
    LauncherCameraPublication(CameraModel& model, const LauncherCameraInteractionCoordinator& coordinator,
                              QObject* parent = nullptr);

    [[nodiscard]] LauncherCameraStateValue state() const;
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
