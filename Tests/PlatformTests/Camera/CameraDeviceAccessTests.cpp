/*
 * Checks how the results of opening the video nodes turn into a camera authorization status, first
 * with given results and then with a folder that has no nodes.
 */
#include "Platform/Camera/CameraDeviceAccess.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace kestrovane {
namespace {

TEST(CameraDeviceAccessTest, AccessFollowsWhetherTheVideoNodesOpen) {
    using Status = CameraAuthorizationStatus;
    struct Case {
        std::string name;
        // One entry per video node: 0 if it opened, otherwise the errno of the failed open.
        std::vector<int> openResults;
        Status status;
    };
    // Denied takes a refusal and no node that opens: {EACCES, 0} is authorized, {EACCES, EACCES}
    // is denied. EBUSY is no refusal, and an empty list has none.
    const std::vector<Case> cases = {
        {"no camera", {}, Status::authorized},
        {"one opens", {0}, Status::authorized},
        {"one of two opens", {EACCES, 0}, Status::authorized},
        {"outside the video group", {EACCES, EACCES}, Status::denied},
        {"not permitted", {EPERM}, Status::denied},
        {"busy, not refused", {EBUSY}, Status::authorized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraDeviceAccess::status(c.openResults), c.status);
    }
}

TEST(CameraDeviceAccessTest, AFolderWithoutVideoNodesIsAuthorized) {
    EXPECT_EQ(CameraDeviceAccess::currentStatus("/nonexistent-devices"), CameraAuthorizationStatus::authorized);
}

} // namespace
} // namespace kestrovane
