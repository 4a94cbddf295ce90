#include "CameraFeature/CameraModel.hpp"
#include "KestrovaneShared/ManualExecutor.hpp"
#include "LauncherFeature/Camera/LauncherCameraInteractionCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Views/Camera/CameraFrameValue.hpp"
#include "LauncherFeature/Views/Camera/LauncherCameraPublication.hpp"
#include "LauncherFeature/Views/Camera/LauncherCameraViewRules.hpp"
#include "Support/FakeCameraClient.hpp"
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

struct CameraPublicationTest : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    camera_test::FakeCameraClient camera;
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
    camera.status = CameraAuthorizationStatus::authorized;
    model.activate();
    main.runUntilIdle();
    camera.finishStart();
    EXPECT_EQ(publication.phase(), "openingShutter");
    EXPECT_FALSE(publication.isShutterOpening());
    EXPECT_TRUE(publication.actions().isEmpty());

    stateChanges = 0;
    camera.sendFrame(camera_test::frame(1));
    EXPECT_TRUE(publication.isShutterOpening());
    EXPECT_EQ(stateChanges, 1) << "the first frame opens the shutter";
    camera.sendFrame(camera_test::frame(2));
    EXPECT_EQ(stateChanges, 1) << "later frames change nothing else";
    EXPECT_EQ(frameChanges, 2);
    EXPECT_EQ(CameraFrameValue::fromVariant(publication.frame())->sequence, 2u);

    main.advance(340ms);
    model.toggleMirroring();
    EXPECT_EQ(publication.phase(), "previewing");
    EXPECT_EQ(publication.feedback(), "mirroringDisabled");
    EXPECT_FALSE(publication.isMirrored());
    const auto actions = publication.actions();
    ASSERT_EQ(actions.size(), 2);
    const auto mirroring = actions[1].toMap();
    EXPECT_EQ(mirroring.value("id").toString(), "camera:toggle-mirroring");
    EXPECT_EQ(mirroring.value("title").toString(), "Mirror Camera");
    EXPECT_EQ(mirroring.value("shortcutCaps").toStringList(), (QStringList{"Ctrl", "Shift", "M"}));

    camera.endStream();
    EXPECT_EQ(publication.phase(), "unavailable");
    EXPECT_EQ(publication.failure(), "previewStopped");
}

TEST(CameraFrameValueTest, TheViewsImageSharesTheFramesPixelsAndKeepsThemAlive) {
    auto frame = camera_test::frame(1, 8, 4);
    const auto* pixels = frame.image->pixels.data();
    const QImage image = CameraFrameValue::image(frame);
    frame = {};
    EXPECT_EQ(image.constBits(), pixels);
    EXPECT_EQ(image.size(), QSize(8, 4));
    EXPECT_EQ(image.pixel(7, 3), 0xff808080u);
    EXPECT_FALSE(CameraFrameValue::fromVariant(QVariant(QStringLiteral("no frame"))));
}

TEST(LauncherCameraViewRulesTest, PhaseNamesReachTheRules) {
    struct Case {
        QString phase;
        QString failure;
        QString title;
        QString trailingKind;
    };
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
        EXPECT_EQ(LauncherCameraViewRules::permissionPanel(c.phase, c.failure).value("title").toString(), c.title);
        const bool hasActions = c.trailingKind == "actionButtons";
        EXPECT_EQ(LauncherCameraViewRules::footerTrailing(c.phase, hasActions ? 1 : 0, false).value("kind"),
                  c.trailingKind);
    }
    EXPECT_EQ(LauncherCameraViewRules::feedbackMessage(""), "");
    EXPECT_EQ(LauncherCameraViewRules::feedbackMessage("photoCopyFailed"), "Could not copy the photo");
    EXPECT_EQ(LauncherCameraViewRules::footerTitle(""), "Open Camera");
    EXPECT_TRUE(LauncherCameraViewRules::flash(0).isEmpty());
    EXPECT_EQ(LauncherCameraViewRules::flash(2).value("fadeMilliseconds").toInt(), 280);
}

TEST(LauncherCameraSurfaceViewTest, FlashesOnCreationAfterAPhotoAndShowsTheShutterOnlyWhileOpening) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    struct Case {
        QString camera;
        bool flashes;
        bool showsShutter;
    };
    const std::vector<Case> cases = {
        {"({phase: 'previewing', captureRevision: 1})", true, false},
        {"({phase: 'previewing', captureRevision: 0})", false, false},
        {"({phase: 'openingShutter', captureRevision: 0})", false, true},
        {"({phase: 'permissionDenied', captureRevision: 0})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camera.toStdString());
        QQmlComponent component(&engine);
        component.setData(
            QStringLiteral(
                "import Kestrovane.Launcher\nLauncherCameraSurfaceView { width: 760; height: 460; camera: %1 }")
                .arg(c.camera)
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/surface.qml")));
        std::unique_ptr<QQuickItem> surface(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(surface, nullptr) << component.errorString().toStdString();
        const auto* flash = surface->findChild<QQuickItem*>(QStringLiteral("cameraFlash"));
        const auto* shutter = surface->findChild<QQuickItem*>(QStringLiteral("cameraShutter"));
        ASSERT_TRUE(flash && shutter);
        EXPECT_EQ(flash->opacity() > 0.7, c.flashes);
        EXPECT_EQ(shutter->isVisible(), c.showsShutter);
    }
}

} // namespace
