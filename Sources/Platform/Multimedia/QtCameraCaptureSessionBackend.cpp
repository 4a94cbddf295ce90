/*
 * Opens the default camera through Qt Multimedia, passes its frames to a handler and turns Qt
 * signals into notifications. configure() builds the camera, sink and session, startRunning() and
 * stopRunning() then act on that camera, and tearDown() releases it. The device watch begins with
 * the first configure() and outlives tearDown(), so removed inputs are still reported between
 * sessions.
 */
#include "Platform/Multimedia/QtCameraCaptureSessionBackend.hpp"

#include "Platform/Multimedia/CameraCaptureError.hpp"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

#include <utility>

namespace kestrovane {

QtCameraCaptureSessionBackend::QtCameraCaptureSessionBackend() = default;

QtCameraCaptureSessionBackend::~QtCameraCaptureSessionBackend() {
    tearDown();
}

void QtCameraCaptureSessionBackend::setNotifications(Notifications notifications) {
    notifications_ = std::move(notifications);
}

bool QtCameraCaptureSessionBackend::isRunning() const {
    return camera_ && camera_->isActive();
}

std::string QtCameraCaptureSessionBackend::configure(FrameHandler frames) {
    watchInputs();
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        throw CameraCaptureError(CameraCaptureError::Kind::unavailable);
    }
    // Locals hold the new objects until the checks below pass, so a throw leaves the members as
    // they were.
    auto camera = std::make_unique<QCamera>(device);
    if (camera->error() != QCamera::NoError) {
        throw CameraCaptureError(CameraCaptureError::Kind::cannotCreateInput);
    }
    auto sink = std::make_unique<QVideoSink>();
    auto session = std::make_unique<QMediaCaptureSession>();
    session->setCamera(camera.get());
    session->setVideoSink(sink.get());
    // The setters return nothing, so reading both back shows whether the session took them.
    if (session->camera() != camera.get() || session->videoSink() != sink.get()) {
        throw CameraCaptureError(CameraCaptureError::Kind::cannotConfigureSession);
    }
    // Frames arrive on the camera's streaming thread; the service moves them on at once.
    QObject::connect(
        sink.get(), &QVideoSink::videoFrameChanged, sink.get(),
        [frames = std::move(frames)](const QVideoFrame& frame) { frames(frame); }, Qt::DirectConnection);
    QObject::connect(camera.get(), &QCamera::errorOccurred, camera.get(), [this](QCamera::Error error, const QString&) {
        if (error != QCamera::NoError) {
            notifications_.runtimeError();
        }
    });
    QObject::connect(camera.get(), &QCamera::activeChanged, camera.get(), [this](bool active) {
        if (!active && !isStopping_) {
            notifications_.interrupted();
        }
    });
    camera_ = std::move(camera);
    sink_ = std::move(sink);
    session_ = std::move(session);
    return device.id().toStdString();
}

void QtCameraCaptureSessionBackend::startRunning() {
    if (camera_) {
        camera_->start();
    }
}

void QtCameraCaptureSessionBackend::stopRunning() {
    if (camera_) {
        // stop() can raise activeChanged before it returns; the flag keeps that handler from
        // reporting an interruption.
        isStopping_ = true;
        camera_->stop();
        isStopping_ = false;
    }
}

void QtCameraCaptureSessionBackend::tearDown() {
    // Disconnecting first means that deactivation during destruction sends no notification. The
    // session goes before the sink and camera it points to.
    if (camera_) {
        QObject::disconnect(camera_.get(), nullptr, nullptr, nullptr);
    }
    if (sink_) {
        QObject::disconnect(sink_.get(), nullptr, nullptr, nullptr);
    }
    session_.reset();
    sink_.reset();
    camera_.reset();
}

void QtCameraCaptureSessionBackend::watchInputs() {
    if (devices_) {
        return;
    }
    devices_ = std::make_unique<QMediaDevices>();
    inputs_ = QMediaDevices::videoInputs();
    QObject::connect(devices_.get(), &QMediaDevices::videoInputsChanged, devices_.get(), [this] {
        const auto now = QMediaDevices::videoInputs();
        // exchange stores the new list and yields the old one: with A and B before and only A now,
        // B is reported. Added inputs report nothing.
        for (const auto& input : std::exchange(inputs_, now)) {
            if (!now.contains(input)) {
                notifications_.deviceDisconnected(input.id().toStdString());
            }
        }
    });
}

} // namespace kestrovane
