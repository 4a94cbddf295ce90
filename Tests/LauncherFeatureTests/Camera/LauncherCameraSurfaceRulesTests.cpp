/*
 * Tables for the rules that turn a camera phase into what the surface shows: the texts of the
 * permission panel, the trailing part of the footer, the visible layers, the feedback messages and
 * the flash. The rules are called directly with a phase and plain values, without a model or a
 * camera. The phase constants are shared by the tests, so a new phase needs a constant here and a
 * row in the tables it affects.
 */
#include "LauncherFeature/Camera/LauncherCameraFooter.hpp"
#include "LauncherFeature/Camera/LauncherCameraPermissionPanel.hpp"
#include "LauncherFeature/Camera/LauncherCameraSurfaceRules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrovane {
namespace {

using TrailingKind = LauncherCameraFooter::Trailing::Kind;

// The three unavailable phases differ only in their failure, which is enough to change the text of
// the panel.
const CameraPhase noCamera{CameraPhase::Unavailable{CameraFailure::noCameraAvailable}};
const CameraPhase stopped{CameraPhase::Unavailable{CameraFailure::previewStopped}};
const CameraPhase failedStart{CameraPhase::Unavailable{CameraFailure::previewUnavailable}};
const CameraPhase permissionRequired{CameraPhase::PermissionRequired{}};
const CameraPhase requesting{CameraPhase::RequestingPermission{}};
const CameraPhase denied{CameraPhase::PermissionDenied{}};
const CameraPhase restricted{CameraPhase::PermissionRestricted{}};
const CameraPhase opening{CameraPhase::OpeningShutter{}};
const CameraPhase previewing{CameraPhase::Previewing{}};

TEST(LauncherCameraPermissionPanelTest, TextsBadgeAndSpinnerByPhase) {
    const std::string inUse = "Check that the camera is connected and not in use by another application.";
    const std::string revoke = "You can revoke this access in the desktop's Settings whenever you want.";
    struct Case {
        CameraPhase phase;
        LauncherCameraPermissionPanel panel;
    };
    // The two flags are the badge and the spinner, and exactly one is set in these rows: the
    // spinner while permission is being requested, the badge otherwise. A missing camera has its
    // own advice, while a stopped preview and a failed start share the hint about other
    // applications. Previewing yields the same panel as opening, so the function has an answer for
    // that phase too.
    const std::vector<Case> cases = {
        {noCamera, {"No camera is available on this computer.", "Connect a camera, then try again.", true, false}},
        {stopped, {"The camera preview stopped unexpectedly.", inUse, true, false}},
        {failedStart, {"Kestrovane could not open the camera preview.", inUse, true, false}},
        {permissionRequired, {"Kestrovane needs access to your camera in order to preview it.", revoke, true, false}},
        {requesting, {"Waiting for camera permission\u2026", revoke, false, true}},
        {denied,
         {"Camera access is turned off for Kestrovane.",
          "Give your user access to the camera (the video group), then return to Kestrovane.", true, false}},
        {restricted,
         {"Camera access is restricted on this computer.", "This restriction may be managed by your organization.",
          true, false}},
        {opening, {"Opening camera\u2026", "", true, false}},
        {previewing, {"Opening camera\u2026", "", true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phase.name()));
        EXPECT_EQ(LauncherCameraPermissionPanel::forPhase(c.phase), c.panel);
    }
}

TEST(LauncherCameraFooterTest, TrailingContentByPhaseActionsAndPalette) {
    struct Case {
        CameraPhase phase;
        std::size_t actions;
        bool palette;
        LauncherCameraFooter::Trailing trailing;
    };
    // An open palette wins over the phase: it replaces the buttons while previewing and the
    // progress text while opening. Otherwise the waiting phases show progress, phases with actions
    // show buttons, and a restricted camera without actions shows nothing. The last flag is set
    // only for the preview with its buttons visible, and the palette turns it off again.
    const std::vector<Case> cases = {
        {failedStart, 1, false, {TrailingKind::actionButtons, "", false}},
        {permissionRequired, 1, false, {TrailingKind::actionButtons, "", false}},
        {requesting, 0, false, {TrailingKind::progress, "Requesting Access", false}},
        {denied, 1, false, {TrailingKind::actionButtons, "", false}},
        {restricted, 0, false, {TrailingKind::none, "", false}},
        {opening, 0, false, {TrailingKind::progress, "Opening Camera", false}},
        {previewing, 2, false, {TrailingKind::actionButtons, "", true}},
        {previewing, 2, true, {TrailingKind::palette, "", false}},
        {opening, 0, true, {TrailingKind::palette, "", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phase.name()) + (c.palette ? " with the palette" : ""));
        EXPECT_EQ(LauncherCameraFooter::trailing(c.phase, c.actions, c.palette), c.trailing);
    }
}

TEST(LauncherCameraFooterTest, TitlePillAndPaletteBounds) {
    EXPECT_EQ(LauncherCameraFooter::title(std::nullopt), "Open Camera");
    EXPECT_EQ(LauncherCameraFooter::title("Camera"), "Camera");
    // The palette stays 24 narrower and 80 lower than the surface: 760 - 24 = 736 and 480 - 80 =
    // 400.
    EXPECT_EQ(LauncherCameraFooter::paletteMaximumSize({760, 480}), (SceneSize{736, 400}));
}

TEST(LauncherCameraSurfaceRulesTest, LayersMessagesAndFlash) {
    using namespace LauncherCameraSurfaceRules;
    // The preview layer is already present while the shutter opens, because the opening aperture
    // has to reveal something. Once previewing, the shutter layer goes and the preview stays.
    for (const auto& phase : {opening, previewing}) {
        EXPECT_TRUE(showsPreview(phase));
    }
    for (const auto& phase : {noCamera, permissionRequired, requesting, denied, restricted}) {
        EXPECT_FALSE(showsPreview(phase));
        EXPECT_FALSE(showsShutter(phase));
    }
    EXPECT_TRUE(showsShutter(opening));
    EXPECT_FALSE(showsShutter(previewing));

    // No feedback gives no message at all, rather than an empty one.
    EXPECT_EQ(feedbackMessage(std::nullopt), std::nullopt);
    EXPECT_EQ(feedbackMessage(CameraFeedback::photoCopied), "Photo copied to clipboard");
    EXPECT_EQ(feedbackMessage(CameraFeedback::photoCopyFailed), "Could not copy the photo");
    EXPECT_EQ(feedbackMessage(CameraFeedback::mirroringEnabled), "Camera mirrored");
    EXPECT_EQ(feedbackMessage(CameraFeedback::mirroringDisabled), "Camera not mirrored");
    EXPECT_EQ(feedbackMessage(CameraFeedback::settingsUnavailable),
              "This desktop has no camera settings Kestrovane can open; add your user to the video group instead.");

    // Zero means there is nothing to flash, so a surface that has just appeared with zero does not
    // flash.
    EXPECT_EQ(flash(0), std::nullopt);
    EXPECT_EQ(flash(3), (Flash{0.76, std::chrono::milliseconds(280)}));
}

} // namespace
} // namespace kestrovane
