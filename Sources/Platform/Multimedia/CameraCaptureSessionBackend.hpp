#pragma once

#include <functional>
#include <string>

class QVideoFrame;

namespace kestrovane {

// The camera as the capture service drives it. Every call comes from the service's
// session worker; the backend's objects live there.
class CameraCaptureSessionBackend {
public:
    using FrameHandler = std::function<void(const QVideoFrame& frame)>;

    // What the running camera reports, from any thread.
    struct Notifications {
        std::function<void()> runtimeError = [] {};
        // The camera stopped without being asked to.
        std::function<void()> interrupted = [] {};
        std::function<void(const std::string& deviceID)> deviceDisconnected = [](const std::string&) {};
    };

    virtual ~CameraCaptureSessionBackend() = default;

    // Before the first configure.
    virtual void setNotifications(Notifications notifications) = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
    // Takes the default video input and sends each of its frames to `frames`, on
    // whichever thread the camera delivers them. Returns the device's id; throws
    // CameraCaptureError.
    virtual std::string configure(FrameHandler frames) = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    // Lets go of the device; the next configure takes the then default one.
    virtual void tearDown() = 0;
};

} // namespace kestrovane
