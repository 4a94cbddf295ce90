#pragma once

#include <stdexcept>

namespace kestrovane {

// Why the camera could not start or give a photo; what() is the sentence the user reads.
class CameraCaptureError : public std::runtime_error {
public:
    enum class Kind { unavailable, cannotCreateInput, cannotConfigureSession, cannotStartSession, noFrameAvailable };

    explicit CameraCaptureError(Kind kind);

    [[nodiscard]] Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace kestrovane
