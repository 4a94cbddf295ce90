/*
 * Checks the camera's path from the model to the screen: how its state is published, how a frame
 * becomes an image, which texts and controls belong to a phase, and what the surface draws. The
 * publication test drives a fake camera and counts signals, while the others pass phase names and
 * values in directly. Phases and failures travel as strings, so the names the publication gives
 * out must match the ones the rules and the QML understand.
 */
#include "CameraFeature/CameraModel.hpp"
#include "LauncherFeature/Camera/LauncherCameraInteractionCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Views/Camera/CameraFrameValue.hpp"
#include "LauncherFeature/Views/Camera/LauncherCameraPublication.hpp"
#include "LauncherFeature/Views/Camera/LauncherCameraViewRules.hpp"
#include "Support/FakeCameraClient.hpp"
#include "Support/ManualExecutor.hpp"
#include "ViewsTestSupport.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

// Wires the fake camera, the model, the coordinator and the publication together. Each member is
// built from ones declared above it, so the order of declaration matters; destruction runs the
// other way.
struct CameraPublicationTest : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    camera_test::FakeCameraClient camera;
    // The 340 ms given here is the time the test later advances to bring the phase from opening to
    // previewing.
    CameraModel model{camera.client(), main, 340ms};
    LauncherDestinationSession destinations;
    LauncherCameraInteractionCoordinator coordinator{model, destinations};
    LauncherCameraPublication publication{model, coordinator};
    int stateChanges = 0;
    int frameChanges = 0;

    CameraPublicationTest() {
        QObject::connect(&publication, &LauncherCameraPublication::stateChanged, [this] { ++stateChanges; });
        QObject::connect(&publication, &LauncherCameraPublication::frameChanged, [this] { ++frameChanges; });
    }
};

TEST_F(CameraPublicationTest, PublishesTheModelByNameAndFramesOnTheirOwnSignal) {
    // Set before activation, so the model finds access already granted and goes straight to
    // starting.
    camera.status = CameraAuthorizationStatus::authorized;
    model.activate();
    main.runUntilIdle();
    // The start is completed by hand. The phase then is already "openingShutter", but the shutter
    // itself stays shut until a frame arrives.
    camera.finishStart();
    EXPECT_EQ(publication.state().phase, "openingShutter");
    EXPECT_FALSE(publication.state().isShutterOpening);
    EXPECT_TRUE(publication.state().actions.isEmpty());

    // Drops the changes counted during start-up, so that the count below belongs to the frames
    // alone.
    stateChanges = 0;
    camera.sendFrame(camera_test::frame(1));
    EXPECT_TRUE(publication.state().isShutterOpening);
    EXPECT_EQ(stateChanges, 1) << "the first frame opens the shutter";
    camera.sendFrame(camera_test::frame(2));
    EXPECT_EQ(stateChanges, 1) << "later frames change nothing else";
    EXPECT_EQ(frameChanges, 2);
    // Only the latest frame is held, so the second has replaced the first.
    EXPECT_EQ(CameraFrameValue::fromVariant(publication.frame())->sequence, 2u);

    main.advance(340ms);
    // Feedback of "mirroringDisabled" after one toggle shows that the preview starts out mirrored.
    model.toggleMirroring();
    const auto state = publication.state();
    EXPECT_EQ(state.phase, "previewing");
    EXPECT_EQ(state.feedback, "mirroringDisabled");
    EXPECT_FALSE(state.isMirrored);
    // Fatal, because the list is indexed next.
    ASSERT_EQ(state.actions.size(), 2);
    EXPECT_EQ(state.primaryAction(), state.actions[0]);
    const auto& mirroring = state.actions[1];
    EXPECT_EQ(mirroring.id, "camera:toggle-mirroring");
    EXPECT_EQ(mirroring.title, "Mirror Camera");
    EXPECT_EQ(mirroring.shortcutCaps, (QStringList{"Ctrl", "Shift", "M"}));

    // A stream that ends on its own is reported as a failure, not as a return to an idle phase.
    camera.endStream();
    EXPECT_EQ(publication.state().phase, "unavailable");
    EXPECT_EQ(publication.state().failure, "previewStopped");
}

TEST(CameraFrameValueTest, TheViewsImageSharesTheFramesPixelsAndKeepsThemAlive) {
    auto frame = camera_test::frame(1, 8, 4);
    // Remembers where the frame's pixels lie, to compare with the image's own pointer later.
    const auto* pixels = frame.image->pixels.data();
    const QImage image = CameraFrameValue::image(frame);
    // Gives up the test's hold on the frame, so from here the image alone must keep the pixels
    // alive.
    frame = {};
    // constBits() is needed here: bits() would detach a shared image and could return the address
    // of a copy.
    EXPECT_EQ(image.constBits(), pixels);
    EXPECT_EQ(image.size(), QSize(8, 4));
    // The last pixel of the 8 by 4 image, read as opaque grey in ARGB order, checks size, stride
    // and format together.
    EXPECT_EQ(image.pixel(7, 3), 0xff808080u);
    // A variant of another type gives an empty result instead of a default frame.
    EXPECT_FALSE(CameraFrameValue::fromVariant(QVariant(QStringLiteral("no frame"))));
}

TEST(LauncherCameraViewRulesTest, PhaseNamesReachTheRules) {
    struct Case {
        QString phase;
        QString failure;
        QString title;
        QString trailingKind;
    };
    // The failure name selects the title only under "unavailable". "previewing" has no text of its
    // own and shares the opening title.
    const std::vector<Case> cases = {
        {"unavailable", "noCameraAvailable", "No camera is available on this computer.", "actionButtons"},
        {"unavailable", "previewStopped", "The camera preview stopped unexpectedly.", "actionButtons"},
        {"unavailable", "previewUnavailable", "Kestrovane could not open the camera preview.", "actionButtons"},
        {"permissionRequired", "", "Kestrovane needs access to your camera in order to preview it.", "actionButtons"},
        {"requestingPermission", "", "Waiting for camera permission\u2026", "progress"},
        {"permissionDenied", "", "Camera access is turned off for Kestrovane.", "actionButtons"},
        {"permissionRestricted", "", "Camera access is restricted on this computer.", "none"},
        {"openingShutter", "", "Opening camera\u2026", "progress"},
        {"previewing", "", "Opening camera\u2026", "actionButtons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase.toStdString() + " " + c.failure.toStdString());
        EXPECT_EQ(LauncherCameraViewRules::permissionPanel(c.phase, c.failure).title, c.title);
        // Passes one action where buttons are expected and none elsewhere, as the footer also
        // depends on the number of actions.
        const bool hasActions = c.trailingKind == "actionButtons";
        EXPECT_EQ(LauncherCameraViewRules::footerTrailing(c.phase, hasActions ? 1 : 0, false).kind, c.trailingKind);
    }
    EXPECT_EQ(LauncherCameraViewRules::feedbackMessage(""), "");
    EXPECT_EQ(LauncherCameraViewRules::feedbackMessage("photoCopyFailed"), "Could not copy the photo");
    EXPECT_EQ(LauncherCameraViewRules::feedbackMessage("settingsUnavailable"),
              "This desktop has no camera settings Kestrovane can open; add your user to the video group instead.");
    EXPECT_EQ(LauncherCameraViewRules::footerTitle(""), "Open Camera");
    // Revision 0 means no photo has been taken yet, so there is nothing to flash for.
    EXPECT_FALSE(LauncherCameraViewRules::flash(0).flashes);
    EXPECT_TRUE(LauncherCameraViewRules::flash(2).flashes);
    EXPECT_EQ(LauncherCameraViewRules::flash(2).fadeMilliseconds, 280);
}

TEST(LauncherCameraSurfaceViewTest, FlashesOnCreationAfterAPhotoAndShowsTheShutterOnlyWhileOpening) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    struct Case {
        QString phase;
        int captureRevision;
        bool flashes;
        bool showsShutter;
    };
    // The surface is created with the revision already set, so the flash has to come from the
    // initial value and not from a change to it.
    const std::vector<Case> cases = {
        {"previewing", 1, true, false},
        {"previewing", 0, false, false},
        {"openingShutter", 0, false, true},
        {"permissionDenied", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase.toStdString() + " " + std::to_string(c.captureRevision));
        QQmlComponent component(&engine);
        component.setData("import Kestrovane.Launcher\nLauncherCameraSurfaceView { width: 760; height: 460 }",
                          QUrl(QStringLiteral("qrc:/surface.qml")));
        const LauncherCameraStateValue camera{.phase = c.phase, .captureRevision = c.captureRevision};
        std::unique_ptr<QQuickItem> surface(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("camera"), QVariant::fromValue(camera)}})));
        ASSERT_NE(surface, nullptr) << component.errorString().toStdString();
        const auto* flash = surface->findChild<QQuickItem*>(QStringLiteral("cameraFlash"));
        const auto* shutter = surface->findChild<QQuickItem*>(QStringLiteral("cameraShutter"));
        ASSERT_TRUE(flash && shutter);
        // The limit of 0.7 still accepts a flash whose fade has just begun, while an idle one
        // stays below it.
        EXPECT_EQ(flash->opacity() > 0.7, c.flashes);
        EXPECT_EQ(shutter->isVisible(), c.showsShutter);
    }
}

} // namespace
