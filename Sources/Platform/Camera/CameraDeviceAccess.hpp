#pragma once

#include "CameraFeature/CameraValues.hpp"

#include <string>
#include <vector>

namespace kestrovane {

// Camera permission on Linux: no prompt, only whether this user may open the
// video device nodes. A user outside the video group is refused with EACCES.
namespace CameraDeviceAccess {

// Authorized when a node opens, or when there is none (a machine without a camera
// then fails its start instead); denied when the nodes refuse access. Each entry is
// the errno of opening one node, 0 for one that opened. Never notDetermined or
// restricted: nothing on Linux asks the user or restricts a device by policy.
[[nodiscard]] CameraAuthorizationStatus status(const std::vector<int>& openResults);
// Tries every /dev/video* node under `devices`.
[[nodiscard]] CameraAuthorizationStatus currentStatus(const std::string& devices = "/dev");

} // namespace CameraDeviceAccess
} // namespace kestrovane
