/*
 * Checks that launcher state reaches the hosted account, parcel, camera and now-playing views as
 * QML properties, and that keys and buttons in those views act back on the launcher. Each test
 * shows the panel first, since the scene's items are looked up in it. State is then changed
 * through the fixture `f` or by a key press, pending work is run with settle(), and the item's
 * property is read back as its C++ value type. Items are asserted to exist before their properties
 * are read.
 */
#include "LauncherScenePanelHarness.hpp"

#include "CameraFeature/CameraModel.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Views/Camera/LauncherCameraPublication.hpp"
#include "LauncherFeature/Views/Cards/TrackingCardProperties.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandAuthPanel.hpp"
#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"
#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneViewActions.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The views the scene hosts for the account panel, the opened parcel and the camera,
// fed from the launcher and calling back into it.
class LauncherSceneSurfacesTests : public LauncherScenePanelHarness {
protected:
    // The item is dereferenced unchecked, so a test has to assert that trackingSurface exists
    // before its first call. The value is read anew on each call and shows the card as it is at
    // that moment.
    [[nodiscard]] TrackingCardValue trackingCard() const {
        return item("trackingSurface")->property("card").value<TrackingCardValue>();
    }
    // The item made from the QML document `type`, if the panel has made one.
    [[nodiscard]] QQuickItem* madeFrom(const char* type) const {
        for (auto* child : root->findChildren<QQuickItem*>()) {
            // The QML engine appends a generated suffix to the class name of a type made from a
            // document, so only the beginning can be compared. A longer type name with the same
            // beginning would match too.
            if (QByteArray(child->metaObject()->className()).startsWith(type)) {
                return child;
            }
        }
        return nullptr;
    }
};

// The typed number in lower case behind a "tracking:" prefix: RR123456789AR becomes
// tracking:rr123456789ar. Completing the lookup, opening the details and the timeline's scroll IDs
// use this form.
const std::string parcelID = "tracking:rr123456789ar";

} // namespace

TEST_F(LauncherSceneSurfacesTests, TheAccountPanelShowsItsDocumentRevealsTheApplicationAndRunsItsButtons) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.assembly->sceneModel().destinations.showAuth(
        CommandAuthDocument{.id = "github",
                            .providerName = "GitHub",
                            .description = "Connect your account to list your issues.",
                            .primaryActionTitle = "Connect",
                            .primaryAction = CommandAction::CopyToClipboard{"primary"},
                            .secondaryActionTitle = "Use a token",
                            .secondaryAction = CommandAction::CopyToClipboard{"secondary"}},
        std::nullopt);
    // Runs only the queued work and one round of Qt events. A full settle() here would go past the
    // moment in which the application is still hidden, and the first check of didRevealKestrovane
    // would fail.
    f.main.runUntilIdle();
    QCoreApplication::processEvents();
    auto* panel = item("accountPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->property("panel").value<CommandAuthPanelValue>().providerName, QStringLiteral("GitHub"));
    EXPECT_FALSE(panel->property("didRevealKestrovane").toBool()) << "hidden as the panel appears";
    settle();
    EXPECT_TRUE(panel->property("didRevealKestrovane").toBool()) << "revealed a moment later";

    // The two buttons copy different texts, so the pasteboard tells which action ran: "secondary"
    // first, then "primary" replacing it.
    QMetaObject::invokeMethod(panel, "secondary");
    settle();
    EXPECT_EQ(f.pasteboard.text, "secondary");
    QMetaObject::invokeMethod(panel, "submit");
    settle();
    EXPECT_EQ(f.pasteboard.text, "primary");
}

TEST_F(LauncherSceneSurfacesTests, TheOpenedParcelShowsItsTimelineFilteredByTheQueryAndFollowsTheSelectedEvent) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.type("RR123456789AR");
    // Answers the lookup that typing the number began, with two events to filter and step through
    // below.
    f.tracking.complete(parcelID,
                        tracking_test::result("RR123456789AR", f.clock.wallNow(),
                                              {{"1", "CABA", "En camino", ""}, {"2", "Salta", "Recibido", ""}}));
    settle();
    ASSERT_TRUE(scene().actions()->openTrackingDetails(QString::fromStdString(parcelID)));
    settle();
    ASSERT_NE(item("trackingSurface"), nullptr);
    EXPECT_EQ(trackingCard().rows.size(), 2);
    EXPECT_TRUE(item("trackingSurface")->property("isSelected").toBool());

    // One step down selects the second event, index 1, and the scroll ID follows it:
    // tracking-timeline-tracking:rr123456789ar-1.
    press(Qt::Key_Down);
    EXPECT_EQ(item("trackingSurface")->property("selectedTimelineEventIndex").toInt(), 1);
    EXPECT_EQ(item("trackingSurface")->property("selectedTimelineEventScrollID").toString(),
              QString::fromStdString("tracking-timeline-" + parcelID + "-1"));

    // The lower-case query matches the location "Salta" and leaves one of the two rows. No
    // settle() follows, so the filtered card has to be published by the time type() returns.
    f.type("salta");
    const auto rows = trackingCard().rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].location, QStringLiteral("Salta"));
}

TEST_F(LauncherSceneSurfacesTests, TheCameraReplacesTheSearchHeaderWithItsBackButtonUntilBack) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.type("camera");
    press(Qt::Key_Return);
    auto* surface = item("cameraSurface");
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(surface->isVisible());

    // Ends the pending start with an error text, which puts the camera into its unavailable phase
    // with a retry as the first action.
    f.camera.finishStart("No camera is available on this computer.");
    settle();
    const auto camera = surface->property("camera").value<LauncherCameraStateValue>();
    EXPECT_EQ(camera.phase, QStringLiteral("unavailable"));
    ASSERT_FALSE(camera.actions.isEmpty());
    EXPECT_EQ(camera.actions[0].title, QStringLiteral("Retry Camera"));
    EXPECT_EQ(surface->property("command").value<LauncherCameraCommandValue>().title, QStringLiteral("Open Camera"));

    // The palette lists the camera's own actions, so its first row is the same retry. Escape
    // closes the palette alone: the back button checked next is still on show.
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(surface->property("paletteVisible").toBool());
    const auto rows = surface->property("palette").value<ActionPaletteValue>().rows;
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].title, QStringLiteral("Retry Camera"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(surface->property("paletteVisible").toBool());

    auto* back = item("cameraBackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    QMetaObject::invokeMethod(back, "clicked");
    settle();
    // Going back has to undo three things: the destination in the model, the camera in the
    // published view stack, and the keyboard focus, which returns to the search field.
    EXPECT_FALSE(f.assembly->sceneModel().destinations.cameraCommand());
    EXPECT_FALSE(scene().views()->stack().isCameraPresented);
    EXPECT_EQ(focused(), item("searchField"));
}

// The now-playing card is made when a track first plays, not with the panel, and then
// kept, so that it can leave on its slot's spring when the music stops.
TEST_F(LauncherSceneSurfacesTests, TheNowPlayingCardIsMadeWhenATrackFirstPlaysAndThenKept) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    // Looked up by type rather than by object name, as the point is whether an item has been made
    // at all.
    EXPECT_EQ(madeFrom("LauncherSceneMediaSuggestionView"), nullptr);

    f.player.reading = media_test::track("Intro", true, 12, 200, f.clock.wallNow());
    f.model().startMediaPlaybackPolling();
    settle();
    auto* card = madeFrom("LauncherSceneMediaSuggestionView");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("card").value<NowPlayingCardValue>().title, QStringLiteral("Intro"));

    f.player.reading.reset();
    settle();
    // Comparing pointers shows that the same item outlives the music; a card made anew would have
    // the same type but another address.
    EXPECT_EQ(madeFrom("LauncherSceneMediaSuggestionView"), card);
    f.model().stopMediaPlayback();
}
