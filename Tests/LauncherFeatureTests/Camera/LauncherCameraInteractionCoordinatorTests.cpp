/*
 * Drives the camera coordinator with a real CameraModel and destination session on top of a fake
 * camera and a manually advanced executor. Commands enter through perform(), the model changes
 * phase as the fake reports starts, frames and failures, and the tests read back the offered
 * actions, the presented destination and the calls that reached the camera. Work posted to the
 * executor runs only when a test drains it or advances the clock, so phases are checked after
 * runUntilIdle() or advance().
 */
#include "LauncherFeature/Camera/LauncherCameraInteractionCoordinator.hpp"

#include "CameraFeature/CameraModel.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeatureTests/Scene/SceneCommands.hpp"
#include "Support/FakeCameraClient.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using camera_test::FakeCameraClient;
using Status = CameraAuthorizationStatus;

// Members are constructed in the order they are declared, and later ones take earlier ones: the
// executor needs the clock, the model needs the camera and executor, and the coordinator needs the
// model and destinations. Keep that order when adding a member. The 340ms given to the model is
// the delay that preview() must wait out.
struct LauncherCameraInteractionCoordinatorTest : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    FakeCameraClient camera;
    CameraModel model{camera.client(), main, 340ms};
    LauncherDestinationSession destinations;
    LauncherCameraInteractionCoordinator coordinator{model, destinations};
    const LauncherCommand cameraCommand = test::sceneCommand("system:camera", CommandCategory::system, {}, "Camera");

    // Leaves the model wherever the current camera status leads, so set the status first. A failed
    // ASSERT ends only this helper, not the test that called it.
    void open() {
        ASSERT_TRUE(coordinator.perform({CommandAction::OpenCamera{}}, cameraCommand));
        main.runUntilIdle();
    }
    // Walks the whole way to a live preview: the start succeeds, a first frame arrives, and then
    // the shutter delay passes. Stopping after open() leaves an authorized camera in the opening
    // phase.
    void preview() {
        open();
        camera.finishStart();
        camera.sendFrame(camera_test::frame(1));
        main.advance(340ms);
        ASSERT_TRUE(model.phase().is<CameraPhase::Previewing>());
    }
};

struct ActionRow {
    std::string id;
    std::string title;
    std::string systemImage;
    std::vector<std::string> caps;
    CommandAction commandAction;
    bool operator==(const ActionRow&) const = default;
};

// Reduces actions to the fields the table compares. The fields left out are expected to hold their
// defaults, so an action that gains a subtitle, a tint or a dismissal fails here instead of
// passing unnoticed. An action without a shortcut gives an empty list of caps.
std::vector<ActionRow> rows(const std::vector<LauncherAction>& actions) {
    std::vector<ActionRow> result;
    for (const auto& action : actions) {
        EXPECT_TRUE(action.subtitle.empty() && !action.iconPath && !action.iconTint && !action.isActive &&
                    !action.dismissesLauncher && !action.startsNewSection);
        result.push_back({action.id, action.title, action.systemImage,
                          action.shortcut ? action.shortcut->labels() : std::vector<std::string>{},
                          action.commandAction});
    }
    return result;
}

TEST_F(LauncherCameraInteractionCoordinatorTest, ActionsFollowThePhase) {
    const ActionRow retry{"camera:retry", "Retry Camera", "arrow.clockwise", {"Return"}, {CommandAction::OpenCamera{}}};
    struct Case {
        std::string name;
        std::function<void()> reach;
        std::vector<ActionRow> actions;
    };
    // The three kinds of unavailable camera share one retry action. Waiting for an answer, a
    // restricted camera and an opening shutter offer nothing, because the list is empty there. The
    // comma in the lambdas runs the assignment before open(), which reads the status.
    const std::vector<Case> cases = {
        {"no camera", [&] { camera.status = Status::unavailable, open(); }, {retry}},
        {"failed start", [&] { open(), camera.finishStart("failed"); }, {retry}},
        {"stopped preview", [&] { preview(), camera.endStream(); }, {retry}},
        {"permission required",
         [&] { camera.status = Status::notDetermined, open(); },
         {{"camera:request-permission",
           "Request Permission",
           "video.badge.plus",
           {"Return"},
           {CommandAction::RequestCameraPermission{}}}}},
        {"requesting permission",
         [&] { camera.status = Status::notDetermined, open(), model.requestPermission(); },
         {}},
        {"denied",
         [&] { camera.status = Status::denied, open(); },
         {{"camera:open-settings",
           "Open Camera Settings",
           "gearshape.fill",
           {"Return"},
           {CommandAction::OpenCameraSettings{}}}}},
        {"restricted", [&] { camera.status = Status::restricted, open(); }, {}},
        {"opening shutter", [&] { open(); }, {}},
        {"previewing mirrored",
         [&] { preview(); },
         {{"camera:take-photo", "Take Photo", "camera.fill", {"Return"}, {CommandAction::TakeCameraPhoto{}}},
          {"camera:toggle-mirroring",
           "Disable Mirroring",
           "arrow.left.and.right.righttriangle.left.righttriangle.right",
           {"Ctrl", "Shift", "M"},
           {CommandAction::ToggleCameraMirroring{}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the status that the previous row set has to be undone
        // before the next one starts.
        camera.status = Status::authorized;
        c.reach();
        EXPECT_EQ(rows(coordinator.actions()), c.actions);
        // The primary action is the first of the list, and is absent exactly when the list is
        // empty.
        const auto primary = coordinator.primaryAction();
        EXPECT_EQ(primary.has_value(), !c.actions.empty());
        if (primary) {
            EXPECT_EQ(primary->id, c.actions.front().id);
        }
    }
}

TEST_F(LauncherCameraInteractionCoordinatorTest, TheMirroringActionNamesWhatItWillDo) {
    preview();
    // Index 1 is the mirroring toggle, after "Take Photo". The preview starts mirrored, so the
    // first title offers to turn mirroring off.
    EXPECT_EQ(coordinator.actions().at(1).title, "Disable Mirroring");
    EXPECT_TRUE(coordinator.perform({CommandAction::ToggleCameraMirroring{}}, std::nullopt));
    EXPECT_EQ(coordinator.actions().at(1).title, "Mirror Camera");
}

TEST_F(LauncherCameraInteractionCoordinatorTest, PerformTakesTheCameraActionsOnly) {
    struct Case {
        std::string name;
        CommandAction action;
        bool taken;
        std::vector<std::string> cameraCalls;
    };
    // The taken flag says whether the coordinator claims the action, not whether anything
    // happened: a photo outside the preview is claimed but reaches no camera. Opening without a
    // command is refused, since there is no command to present as the destination.
    const std::vector<Case> cases = {
        {"request permission", {CommandAction::RequestCameraPermission{}}, true, {"requestAccess"}},
        {"settings", {CommandAction::OpenCameraSettings{}}, true, {"openSystemSettings"}},
        {"photo outside the preview", {CommandAction::TakeCameraPhoto{}}, true, {}},
        {"mirroring", {CommandAction::ToggleCameraMirroring{}}, true, {}},
        {"open without a command", {CommandAction::OpenCamera{}}, false, {}},
        {"another action", {CommandAction::OpenSettings{}}, false, {}},
        {"a message", {CommandAction::Noop{"hello"}}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera.status = Status::notDetermined;
        // Activates the model directly rather than through perform(), which keeps the destination
        // session empty. The calls this makes are cleared so that only those of the tested action
        // remain.
        model.activate();
        camera.calls.clear();
        EXPECT_EQ(coordinator.perform(c.action, std::nullopt), c.taken);
        EXPECT_EQ(camera.calls, c.cameraCalls);
        EXPECT_FALSE(destinations.cameraCommand());
    }
}

TEST_F(LauncherCameraInteractionCoordinatorTest, RetryShowsTheCameraAgainForTheSameCommand) {
    open();
    camera.finishStart("failed");
    ASSERT_EQ(coordinator.primaryAction()->id, "camera:retry");

    camera.calls.clear();
    // The retry action is the same OpenCamera action as the first opening, so it needs the command
    // again, and the session still holds it after the failure.
    EXPECT_TRUE(coordinator.perform(coordinator.primaryAction()->commandAction, destinations.cameraCommand()));
    main.runUntilIdle();
    EXPECT_EQ(destinations.cameraCommand(), cameraCommand);
    EXPECT_EQ(destinations.footerContextCommand(), cameraCommand);
    EXPECT_TRUE(model.phase().is<CameraPhase::OpeningShutter>());
    EXPECT_EQ(camera.calls, std::vector<std::string>{"startPreview"});
}

TEST_F(LauncherCameraInteractionCoordinatorTest, HidingAndShowingTheLauncherRestartsThePresentedCamera) {
    preview();
    auto interaction = coordinator.interaction();
    ASSERT_TRUE(interaction.isCommandPresented());
    interaction.deactivate(); // the panel hides
    main.runUntilIdle();
    EXPECT_TRUE(camera.streams.back().subscription.isCancelled());
    // Completes the stop that hiding began, so the start expected below belongs to the
    // reactivation. Hiding does not remove the destination, which is why there is still a camera
    // to bring back.
    camera.finishStop();

    camera.calls.clear();
    coordinator.reactivateIfPresented();
    main.runUntilIdle();
    EXPECT_TRUE(model.phase().is<CameraPhase::OpeningShutter>());
    EXPECT_EQ(camera.calls, std::vector<std::string>{"startPreview"});
}

TEST_F(LauncherCameraInteractionCoordinatorTest, NothingRestartsWhileAnotherDestinationIsOnTop) {
    preview();
    // The detail page covers the camera without closing it. Reactivation looks at what is on top,
    // so the covered camera must not be started.
    destinations.showDetail({.id = "doc", .title = "Doc"}, std::nullopt);
    EXPECT_FALSE(coordinator.isCommandPresented());
    camera.calls.clear();
    coordinator.reactivateIfPresented();
    main.runUntilIdle();
    EXPECT_TRUE(camera.calls.empty());
}

TEST_F(LauncherCameraInteractionCoordinatorTest, CloseStopsTheCameraAndLeavesItsDestination) {
    // The flag decides only about the footer: false leaves the command as its context, true clears
    // it. The camera destination goes away in both rounds.
    for (const bool clears : {false, true}) {
        SCOPED_TRACE(clears);
        preview();
        coordinator.close(clears);
        main.runUntilIdle();
        EXPECT_FALSE(destinations.cameraCommand());
        EXPECT_EQ(destinations.footerContextCommand().has_value(), !clears);
        EXPECT_EQ(camera.stops.size(), 1u);
        // Settles the pending stop, so the second round again finds exactly one.
        camera.finishStop();
    }
}

} // namespace
} // namespace kestrovane
