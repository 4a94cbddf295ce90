/*
 * Checks the decisions behind the system menu's button and rows: the label shown, the glass tint,
 * what a press or click calls, and how a scene is turned into the menu's snapshot and closures.
 * Label and press both look at the execution feedback first, then the context command, and fall
 * back to the plain menu. `Recorder` writes closure calls down as strings, so the tests can
 * compare their order and number as well as their arguments.
 */
#include "LauncherFeature/Scene/LauncherSceneActions.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/SystemMenu/MorphingSystemMenu.hpp"

#include "../Scene/SceneCommands.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

namespace MorphingMenu = MorphingSystemMenu;

using Phase = CommandExecutionFeedback::Phase;
using Rendering = LauncherCommandAccessory::Rendering;

// Id and title are fixed, so two calls with the same phase compare equal. The expected labels and
// snapshots rely on that.
CommandExecutionFeedback feedback(Phase phase) {
    return {.id = "run-1", .phase = phase, .title = "Copying"};
}

// The file search category also makes this the non-tracking command of the press test, where it
// must open the menu without trying tracking details first.
LauncherCommand commandWithAccessory(LauncherCommandAccessory accessory) {
    return LauncherCommand(LauncherCommandIdentity("file:a", CommandCategory::fileSearch),
                           {.title = "Report", .accessory = std::move(accessory)}, {}, std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{"file:a"}, false});
}

// Records the closures' calls; openTrackingDetails answers `tracksOpen`.
struct Recorder {
    // Entries stay in call order, so comparing the list also catches a swapped, repeated or extra
    // call.
    std::vector<std::string> calls{};
    bool tracksOpen = true;

    // The closures hold `this`, so the recorder must outlive the returned actions and must not be
    // moved while they are in use.
    MorphingMenu::Actions actions() {
        return {
            .openTrackingDetails =
                [this](const LauncherCommand& command) {
                    // Logged before answering, so an attempt that returns false still shows up in
                    // the list.
                    calls.push_back("openTrackingDetails " + command.id());
                    return tracksOpen;
                },
            .openMenu = [this] { calls.push_back("openMenu"); },
            .closeMenu = [this] { calls.push_back("closeMenu"); },
            .selectAction = [this](const LauncherAction& action) { calls.push_back("select " + action.id); },
            .executeAction = [this](const LauncherAction& action) { calls.push_back("execute " + action.id); },
        };
    }
};

} // namespace

TEST(MorphingSystemMenuTests, FeedbackWinsOverTheContextCommandWhichWinsOverTheButton) {
    const auto tracking = trackingCommand("track:1", "AB123");
    struct Case {
        const char* name;
        std::optional<LauncherCommand> contextCommand;
        std::optional<CommandExecutionFeedback> feedback;
        MorphingMenu::ButtonLabel label;
    };
    // The first case sets both fields, which is what proves the precedence; the next two take one
    // away at a time.
    const std::vector<Case> cases = {
        {"feedback and command", tracking, feedback(Phase::running),
         MorphingMenu::FeedbackLabel{feedback(Phase::running)}},
        {"command", tracking, std::nullopt, MorphingMenu::ContextCommandLabel{tracking, {}}},
        {"neither", std::nullopt, std::nullopt, MorphingMenu::MenuButtonLabel{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MorphingMenu::buttonLabel({.contextCommand = c.contextCommand, .executionFeedback = c.feedback}),
                  c.label)
            << c.name;
    }
}

TEST(MorphingSystemMenuTests, ContextDetailsComeOnlyFromPlainAccessories) {
    // One ordinary text, one empty, one item left at its defaults and one single space. The space
    // is expected to survive, so texts are tested for being empty and are not trimmed.
    const std::vector<LauncherCommandAccessoryItem> items = {{.text = "2 MB"}, {.text = ""}, {}, {.text = " "}};
    struct Case {
        LauncherCommandAccessory accessory;
        std::vector<std::string> details;
    };
    // All cases share the same items, so badge and activity give no details because of their
    // rendering alone. With plain rendering the accessory's own text comes first, and is skipped
    // when empty: "PDF" gives "PDF", "2 MB", " ", while "" gives "2 MB", " ".
    const std::vector<Case> cases = {
        {{.text = "PDF", .rendering = Rendering::badge, .items = items}, {}},
        {{.text = "PDF", .rendering = Rendering::activity, .items = items}, {}},
        {{.text = "", .rendering = Rendering::plain, .items = items}, {"2 MB", " "}},
        {{.text = "PDF", .rendering = Rendering::plain, .items = items}, {"PDF", "2 MB", " "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MorphingMenu::contextDetails(c.accessory), c.details);
    }
    // The label must apply the same rule as `contextDetails`. The index picks the plain "PDF"
    // case, so a case inserted before it would change what is checked here.
    const auto label = MorphingMenu::buttonLabel({.contextCommand = commandWithAccessory(cases[3].accessory)});
    EXPECT_EQ(std::get<MorphingMenu::ContextCommandLabel>(label).details, cases[3].details);
}

TEST(MorphingSystemMenuTests, GlassIsTintedByTheFinishedPhase) {
    EXPECT_EQ(MorphingMenu::glassTint(std::nullopt), std::nullopt);
    // A running command leaves the glass as it is without feedback; only success and failure tint
    // it, each with its own colour and second value.
    EXPECT_EQ(MorphingMenu::glassTint(feedback(Phase::running)), std::nullopt);
    EXPECT_EQ(MorphingMenu::glassTint(feedback(Phase::success)), (IconColor{SystemColor::green, 0.11}));
    EXPECT_EQ(MorphingMenu::glassTint(feedback(Phase::failure)), (IconColor{SystemColor::red, 0.10}));
}

TEST(MorphingSystemMenuTests, PressingTheCapsule) {
    const auto tracking = trackingCommand("track:1", "AB123");
    const auto file = commandWithAccessory({});
    struct Case {
        const char* name;
        std::optional<LauncherCommand> contextCommand;
        std::optional<CommandExecutionFeedback> feedback;
        bool tracksOpen;
        std::vector<std::string> calls;
    };
    // Feedback blocks the press even with a tracking command present. A tracking command tries its
    // details first, and the menu opens only if that answers false, which leaves both calls in the
    // list.
    const std::vector<Case> cases = {
        {"feedback does nothing", tracking, feedback(Phase::success), true, {}},
        {"tracking details open", tracking, std::nullopt, true, {"openTrackingDetails track:1"}},
        {"tracking details fail", tracking, std::nullopt, false, {"openTrackingDetails track:1", "openMenu"}},
        {"other content", file, std::nullopt, true, {"openMenu"}},
        {"no command", std::nullopt, std::nullopt, true, {"openMenu"}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps calls from one press out of the next comparison.
        Recorder recorder{.tracksOpen = c.tracksOpen};
        MorphingMenu::performButtonAction({.contextCommand = c.contextCommand, .executionFeedback = c.feedback},
                                          recorder.actions());
        EXPECT_EQ(recorder.calls, c.calls) << c.name;
    }
}

TEST(MorphingSystemMenuTests, ClickingARowSelectsThenRuns) {
    Recorder recorder;
    const LauncherAction quit{.id = "system:quit", .commandAction = CommandAction::Noop{}};
    MorphingMenu::openRow(recorder.actions(), quit);
    // Selection has to come before execution, and each must happen exactly once with the clicked
    // action.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"select system:quit", "execute system:quit"}));
}

TEST(MorphingSystemMenuTests, FooterWiresTheSceneIntoTheMenu) {
    // Visibility, actions and selected id come from the scene's menus; command, status message and
    // feedback come from its footer.
    LauncherSceneSnapshot scene;
    scene.menus.isSystemMenuVisible = true;
    scene.menus.systemActions = {LauncherAction{.id = "system:settings", .commandAction = CommandAction::Noop{}}};
    scene.menus.selectedSystemActionID = "system:settings";
    scene.footer = {.contextCommand = trackingCommand("track:1", "AB123"),
                    .statusMessage = "Ready",
                    .executionFeedback = feedback(Phase::running)};
    EXPECT_EQ(MorphingMenu::makeSnapshot(scene),
              (MorphingMenu::Snapshot{.isVisible = true,
                                      .contextCommand = scene.footer.contextCommand,
                                      .statusMessage = "Ready",
                                      .actions = scene.menus.systemActions,
                                      .selectedActionID = "system:settings",
                                      .executionFeedback = feedback(Phase::running)}));

    std::vector<std::string> calls;
    LauncherSceneActions sceneActions;
    // Answers false so that the check below shows the scene's answer being passed back. A press
    // depends on it to decide whether to open the menu.
    sceneActions.presentation.openTrackingDetails = [&](const LauncherCommand& command, SelectionSource source) {
        calls.push_back(command.id() + " by " + std::string(name(source)));
        return false;
    };
    sceneActions.menus.openSystem = [&] { calls.push_back("openSystem"); };
    // The menu's closure takes only a command, so `makeActions` has to supply the selection source
    // itself, which is expected to be the mouse. Only the two scene closures set above are
    // exercised.
    const auto menu = MorphingMenu::makeActions(sceneActions);
    EXPECT_FALSE(menu.openTrackingDetails(trackingCommand("track:1", "AB123")));
    menu.openMenu();
    EXPECT_EQ(calls, (std::vector<std::string>{"track:1 by mouse", "openSystem"}));
}
