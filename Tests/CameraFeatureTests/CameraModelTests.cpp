/*
 * Drives the camera model through activation, preview, photos and shutdown with a fake camera.
 * Model work queued on the manual executor runs when a test lets it, and the fake holds starts,
 * stops, access requests and photos open until the test answers them. The usual path is activate,
 * an answered start, a first frame, then a reveal 340ms later; the tests interrupt that path at
 * different points and check the phase, the frame and the fields notified.
 */
#include "CameraFeature/CameraModel.hpp"

#include "Support/FakeCameraClient.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using camera_test::FakeCameraClient;
using camera_test::frame;
using Field = CameraModel::Field;
using Status = CameraAuthorizationStatus;

CameraPhase unavailable(CameraFailure failure) {
    return {CameraPhase::Unavailable{failure}};
}
const CameraPhase openingShutter{CameraPhase::OpeningShutter{}};
const CameraPhase previewing{CameraPhase::Previewing{}};
const CameraPhase permissionRequired{CameraPhase::PermissionRequired{}};
const CameraPhase requestingPermission{CameraPhase::RequestingPermission{}};
const CameraPhase permissionDenied{CameraPhase::PermissionDenied{}};
const CameraPhase permissionRestricted{CameraPhase::PermissionRestricted{}};

struct CameraModelTest : testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    FakeCameraClient camera;
    // Held by pointer so that a test can destroy the model while answers are still outstanding.
    // The 340ms are the delay between the first frame and the reveal.
    std::unique_ptr<CameraModel> model = std::make_unique<CameraModel>(camera.client(), main, 340ms);
    std::vector<Field> notified;
    // Declared after notified, so it is destroyed before the list its callback writes to.
    SignalConnection observing = model->changed.connect([this](Field field) { notified.push_back(field); });

    // Activated with access, the start answered.
    void startPreviewing() {
        model->activate();
        // Queued work has to run first, so that the start has reached the camera when it is
        // answered.
        main.runUntilIdle();
        camera.finishStart();
    }
    // Previewing a frame, the reveal done.
    void reveal() {
        startPreviewing();
        camera.sendFrame(frame(1));
        // The full delay passes at once; stopping short of it would leave the shutter opening.
        main.advance(340ms);
        ASSERT_EQ(model->phase(), previewing);
    }
};

TEST_F(CameraModelTest, NewModelWaitsForPermissionMirroredWithoutFrameOrFeedback) {
    EXPECT_EQ(model->phase(), permissionRequired);
    EXPECT_FALSE(model->frame());
    EXPECT_TRUE(model->isMirrored());
    EXPECT_EQ(model->captureRevision(), 0);
    EXPECT_FALSE(model->feedback());
    EXPECT_FALSE(model->isShutterOpening());
}

TEST_F(CameraModelTest, ActivationFollowsTheAuthorizationStatus) {
    struct Case {
        Status status;
        CameraPhase phase;
        bool starts;
    };
    const std::vector<Case> cases = {
        {Status::authorized, openingShutter, true},
        {Status::denied, permissionDenied, false},
        {Status::restricted, permissionRestricted, false},
        {Status::unavailable, unavailable(CameraFailure::noCameraAvailable), false},
        {Status::notDetermined, permissionRequired, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.status)));
        // One model goes through all rows, so calls from the row before are removed and each phase
        // must replace the previous one.
        camera.calls.clear();
        camera.status = c.status;
        model->activate();
        main.runUntilIdle();
        EXPECT_EQ(model->phase(), c.phase);
        EXPECT_EQ(camera.calls, c.starts ? std::vector<std::string>{"startPreview"} : std::vector<std::string>{});
    }
}

// Five seconds without a frame reveal nothing. Frame 1 starts the delay and frame 2 at 339ms does
// not restart it, so the reveal comes 1ms later and shows frame 2.
TEST_F(CameraModelTest, RevealComesTheDelayAfterTheFirstFrameNotAfterTheStart) {
    startPreviewing();
    main.advance(5s);
    EXPECT_EQ(model->phase(), openingShutter) << "no frame, no reveal";
    EXPECT_FALSE(model->isShutterOpening());

    camera.sendFrame(frame(1));
    EXPECT_TRUE(model->isShutterOpening());
    main.advance(339ms);
    camera.sendFrame(frame(2));
    EXPECT_EQ(model->phase(), openingShutter);
    main.advance(1ms);
    EXPECT_EQ(model->phase(), previewing);
    EXPECT_EQ(model->frame()->sequence, 2u);
}

TEST_F(CameraModelTest, TheSameFrameAgainIsNoChangeButACopiedPictureIs) {
    startPreviewing();
    const auto first = frame(1);
    camera.sendFrame(first);
    notified.clear();
    camera.sendFrame(first);
    EXPECT_TRUE(notified.empty());

    auto copy = first;
    // Same sequence and same picture content, but a new image object: frames are compared by the
    // identity of the image, not by its pixels.
    copy.image = std::make_shared<CameraImage>(*first.image);
    camera.sendFrame(copy);
    EXPECT_EQ(notified, std::vector<Field>{Field::frame});
}

// Starting while the camera is still shutting down could have the stop end the new preview, so the
// start is held back. The phase already changes, so the user sees the shutter opening meanwhile.
TEST_F(CameraModelTest, AStartWaitsForTheStopStillRunning) {
    startPreviewing();
    model->deactivate();
    main.runUntilIdle();
    ASSERT_EQ(camera.stops.size(), 1u);

    camera.calls.clear();
    model->activate();
    main.runUntilIdle();
    EXPECT_TRUE(camera.calls.empty()) << "the start waits for the stop";
    EXPECT_EQ(model->phase(), openingShutter);

    camera.finishStop();
    EXPECT_EQ(camera.calls, std::vector<std::string>{"startPreview"});
}

// Both stops are requested, but the camera gets one at a time.
TEST_F(CameraModelTest, EachStopWaitsForThePreviousStop) {
    model->deactivate();
    model->deactivate();
    main.runUntilIdle();
    EXPECT_EQ(camera.stops.size(), 1u);
    camera.finishStop();
    EXPECT_EQ(camera.stops.size(), 1u) << "the second stop runs once the first has finished";
}

TEST_F(CameraModelTest, ASecondActivationIgnoresTheFirstStream) {
    startPreviewing();
    model->activate();
    main.runUntilIdle();
    camera.finishStart();
    EXPECT_TRUE(camera.streams[0].subscription.isCancelled());

    // The old callbacks are called directly, as if they had been on their way when the stream was
    // cancelled. Neither the frame nor the end may touch the second preview.
    camera.streams[0].onFrame(frame(7));
    camera.streams[0].onEnd();
    EXPECT_FALSE(model->frame());
    EXPECT_EQ(model->phase(), openingShutter);
}

// The client's message is not passed on; the phase carries a fixed failure value instead.
TEST_F(CameraModelTest, AFailedStartLeavesThePreviewUnavailable) {
    model->activate();
    main.runUntilIdle();
    camera.finishStart("Kestrovane could not start the camera preview.");
    EXPECT_EQ(model->phase(), unavailable(CameraFailure::previewUnavailable));
}

TEST_F(CameraModelTest, TheStreamEndingWhileShownStopsThePreviewAndKeepsTheFrame) {
    // The first pass ends the stream while the shutter is still opening, the second after the
    // reveal. The second also shows that the model can start again from the unavailable phase.
    for (const bool revealed : {false, true}) {
        SCOPED_TRACE(revealed);
        startPreviewing();
        camera.sendFrame(frame(1));
        if (revealed) {
            main.advance(340ms);
        }
        camera.endStream();
        EXPECT_EQ(model->phase(), unavailable(CameraFailure::previewStopped));
        EXPECT_TRUE(model->frame());
    }
}

TEST_F(CameraModelTest, TheStreamEndingAfterDeactivationChangesNothing) {
    reveal();
    model->deactivate();
    // Cleared after deactivate, so an entry found below can only come from the end of the stream.
    notified.clear();
    camera.streams.back().onEnd();
    main.runUntilIdle();
    // Deactivating leaves the phase as it was, and an expected end of the stream must not be shown
    // as a failure.
    EXPECT_EQ(model->phase(), previewing);
    EXPECT_TRUE(notified.empty());
    EXPECT_TRUE(camera.streams.back().subscription.isCancelled());
}

TEST_F(CameraModelTest, RequestPermissionOnlyActsWhileAccessIsToBeAsked) {
    for (const auto status : {Status::authorized, Status::denied, Status::restricted, Status::unavailable}) {
        SCOPED_TRACE(std::string(name(status)));
        camera.status = status;
        model->activate();
        // Kept for comparison, since each status gives its own phase and none of them may move.
        const auto phase = model->phase();
        model->requestPermission();
        EXPECT_EQ(model->phase(), phase);
    }
    EXPECT_TRUE(camera.accessRequests.empty());
}

TEST_F(CameraModelTest, TheAccessAnswerDecidesThePhase) {
    struct Case {
        bool granted;
        Status statusAfter;
        CameraPhase phase;
    };
    // A granted answer is enough by itself, even with the status still at denied. Otherwise the
    // status is read again and decides; authorized opens the shutter, and a status still
    // undetermined after the prompt counts as denied.
    const std::vector<Case> cases = {
        {true, Status::denied, openingShutter},
        {false, Status::authorized, openingShutter},
        {false, Status::restricted, permissionRestricted},
        {false, Status::unavailable, unavailable(CameraFailure::noCameraAvailable)},
        {false, Status::denied, permissionDenied},
        {false, Status::notDetermined, permissionDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.statusAfter)) + (c.granted ? " granted" : ""));
        camera.status = Status::notDetermined;
        model->activate();
        model->requestPermission();
        EXPECT_EQ(model->phase(), requestingPermission);
        // Changed only after the request, because the model looks at the status once more when the
        // answer arrives.
        camera.status = c.statusAfter;
        camera.grantAccess(c.granted);
        EXPECT_EQ(model->phase(), c.phase);
    }
}

// Even a granted answer must not turn the camera on after deactivation. The phase stays at
// requesting until the next activation.
TEST_F(CameraModelTest, DeactivatingDuringThePromptDropsTheAnswer) {
    camera.status = Status::notDetermined;
    model->activate();
    model->requestPermission();
    model->deactivate();
    camera.status = Status::authorized;
    camera.grantAccess(true);
    main.runUntilIdle();
    EXPECT_EQ(model->phase(), requestingPermission);
    EXPECT_EQ(std::count(camera.calls.begin(), camera.calls.end(), "startPreview"), 0);
}

// Two conditions are tested apart: first a frame without the previewing phase, then the previewing
// phase without a frame. In both cases no photo is requested and the revision stays at 0.
TEST_F(CameraModelTest, TakePhotoNeedsAPreviewedFrame) {
    startPreviewing();
    camera.sendFrame(frame(1));
    model->takePhoto(); // still opening
    EXPECT_EQ(model->captureRevision(), 0);

    main.advance(340ms);
    // Starts a second preview with frame 2, so that the later deactivation happens from a fully
    // revealed state.
    camera.endStream();
    model->activate();
    main.runUntilIdle();
    camera.finishStart();
    camera.sendFrame(frame(2));
    main.advance(340ms);
    model->deactivate(); // previewing phase stays, the frame goes
    ASSERT_EQ(model->phase(), previewing);
    model->takePhoto();
    EXPECT_EQ(model->captureRevision(), 0);
    EXPECT_TRUE(camera.photos.empty());
}

TEST_F(CameraModelTest, OnlyTheLastOfTwoQuickPhotosReports) {
    reveal();
    model->toggleMirroring();
    model->takePhoto();
    model->takePhoto();
    // The revision counts photos taken, not photos copied, so it is already 2 before any copy has
    // finished.
    EXPECT_EQ(model->captureRevision(), 2);
    // The message left by toggleMirroring is gone, so taking a photo clears the previous feedback.
    EXPECT_FALSE(model->feedback());
    // Both photos use the mirroring set at the time they were taken.
    EXPECT_EQ(camera.photoMirroring, (std::vector<bool>{false, false}));

    // Answers the older photo with a failure, which must not appear as the result of the newer
    // one.
    camera.finishPhoto("The photo could not be copied to the clipboard.");
    EXPECT_FALSE(model->feedback()) << "the first copy was cancelled";
    camera.finishPhoto();
    EXPECT_EQ(model->feedback(), CameraFeedback::photoCopied);

    model->takePhoto();
    camera.finishPhoto("The camera has not produced a frame yet.");
    EXPECT_EQ(model->feedback(), CameraFeedback::photoCopyFailed);
    // A failed copy concerns the photo alone, so the preview goes on.
    EXPECT_EQ(model->phase(), previewing);
}

TEST_F(CameraModelTest, MirroringTogglesAndReportsEveryWrite) {
    model->toggleMirroring();
    EXPECT_FALSE(model->isMirrored());
    EXPECT_EQ(model->feedback(), CameraFeedback::mirroringDisabled);
    model->toggleMirroring();
    EXPECT_TRUE(model->isMirrored());
    EXPECT_EQ(model->feedback(), CameraFeedback::mirroringEnabled);
    // The setting is notified before its message, in each of the two toggles.
    EXPECT_EQ(notified, (std::vector<Field>{Field::isMirrored, Field::feedback, Field::isMirrored, Field::feedback}));
}

TEST_F(CameraModelTest, CameraSettingsTheDesktopDoesNotHaveAreToldOnTheStatusLine) {
    camera.settingsOpen = false;
    model->openSystemSettings();
    EXPECT_EQ(model->feedback(), CameraFeedback::settingsUnavailable);
    camera.settingsOpen = true;
    model->openSystemSettings();
    // Success removes the earlier message, which would otherwise still claim that the settings are
    // missing.
    EXPECT_EQ(model->feedback(), std::nullopt) << "settings that opened leave nothing to say";
    EXPECT_EQ(camera.calls, (std::vector<std::string>{"openSystemSettings", "openSystemSettings"}));
}

TEST_F(CameraModelTest, AnswersAfterTheModelIsGoneAreDropped) {
    reveal();
    model->takePhoto();
    // A copy keeps the callbacks usable after the model is destroyed.
    auto stream = camera.streams.back();
    model.reset();
    // The photo's answer and both stream callbacks now arrive without a model, so they must not
    // reach into the destroyed object.
    camera.finishPhoto();
    stream.onFrame(frame(9));
    stream.onEnd();
    main.runUntilIdle();
    EXPECT_TRUE(stream.subscription.isCancelled());
}

// The stop is still queued when the model goes. It must run without the model, or the camera would
// stay on with nobody left to turn it off.
TEST_F(CameraModelTest, AStopRequestedByAModelThatIsGoneStillReachesTheCamera) {
    model->deactivate();
    model.reset();
    main.runUntilIdle();
    EXPECT_EQ(camera.stops.size(), 1u);
}

} // namespace
} // namespace kestrovane
