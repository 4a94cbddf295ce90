/*
 * Gives each kind of camera failure its sentence, chosen once when the error is constructed and
 * returned by what().
 */
#include "Platform/Multimedia/CameraCaptureError.hpp"

namespace kestrovane {
namespace {

const char* describe(CameraCaptureError::Kind kind) {
    using Kind = CameraCaptureError::Kind;
    switch (kind) {
    case Kind::unavailable:
        return "No camera is available on this computer.";
    case Kind::cannotCreateInput:
        return "Kestrovane could not connect to the camera.";
    case Kind::cannotConfigureSession:
        return "Kestrovane could not configure the camera preview.";
    case Kind::cannotStartSession:
        return "Kestrovane could not start the camera preview.";
    // Leaves the switch for the return below, which also covers a value outside the enumerators.
    // With no default case, compilers can warn when a new kind is not handled.
    case Kind::noFrameAvailable:
        break;
    }
    return "The camera has not produced a frame yet.";
}

} // namespace

CameraCaptureError::CameraCaptureError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

} // namespace kestrovane
