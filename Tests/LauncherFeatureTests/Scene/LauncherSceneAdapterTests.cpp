/*
 * Drives the scene adapter from both sides: snapshots that gather the launcher's model and
 * sessions into one value to read, and action closures that write back to them. A typical test
 * starts the model, settles the catalog, changes something through a closure or a session, and
 * reads the result from a fresh snapshot. A snapshot is a value, so it has to be taken again after
 * a change. Recorded menu notifications, flow calls and completions show what a snapshot can't,
 * such as how often something ran.
 */
#include "LauncherFeature/Scene/LauncherSceneAdapter.hpp"

#include "../Interaction/LauncherFixture.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Completes the launcher fixture with what the adapter takes as input: media and camera
// interactions that stay inert until a test replaces a callback, plus records of completions and
// menu changes.
struct SceneFixture : LauncherFixture {
    using LauncherFixture::LauncherFixture;

    int completions = 0;
    std::vector<LauncherTransientMenuSession::Field> menuChanges;
    // Has to stay below menuChanges: members are built in order and destroyed in reverse, so the
    // list exists before the slot can write to it and outlives the connection.
    SignalConnection menuConnection = menus.changed.connect([this](auto field) { menuChanges.push_back(field); });

    // The members of Model are filled by position, so this order must match its declaration.
    // Snapshots and actions both go through this list, which makes them work on the same sessions.
    LauncherSceneAdapter::Model sources() {
        return {*model,       selection,      menus,       inlineArguments, *search, flows.destinations,
                flows.status, flows.feedback, *flows.flow, media,           camera,  flows.scope};
    }
    LauncherSceneSnapshot snapshot() { return LauncherSceneAdapter::makeSnapshot(sources()); }
    LauncherSceneActions actions() {
        // Counts the completion callback handed to the adapter, so a test can prove that an
        // ignored action completed nothing.
        return LauncherSceneAdapter::makeActions(sources(), [this] { ++completions; });
    }

    LauncherMediaInteraction media = LauncherMediaInteraction::inert();
    LauncherCameraInteraction camera = LauncherCameraInteraction::inert();
};

} // namespace

TEST(LauncherSceneAdapterTests, TheRootWithNothingOpenReadsAsTheRoot) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    // Clears the selection by hand, so the check for no selected command doesn't depend on what
    // starting the model selected.
    f.selection.setState({});

    const auto snapshot = f.snapshot();
    EXPECT_FALSE(snapshot.search.selectedCommandID);
    EXPECT_FALSE(snapshot.presentation.canNavigateBack);
    EXPECT_FALSE(snapshot.scope.isActive);
    EXPECT_EQ(snapshot.scope.commandIconPresentationContext, CommandIconPresentationContext::rootCatalog);
    EXPECT_TRUE(snapshot.scope.scheduleCommands.empty());
    EXPECT_FALSE(snapshot.menus.isActionPaletteVisible);
    EXPECT_FALSE(snapshot.media.playback);
    EXPECT_FALSE(snapshot.camera.command);
    EXPECT_EQ(snapshot.footer.statusMessage, "3 commands indexed");
}

TEST(LauncherSceneAdapterTests, PaletteFlagsAgreeAndTheSystemMenuExcludesThePalette) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    f.type("sa");
    auto actions = f.actions();

    actions.menus.openActions();
    auto snapshot = f.snapshot();
    EXPECT_TRUE(snapshot.menus.isActionPaletteVisible);
    // The snapshot carries the palette's visibility in two places, and views reading either one
    // must get the same answer.
    EXPECT_EQ(snapshot.menus.actionPalette.isVisible, snapshot.menus.isActionPaletteVisible);
    EXPECT_FALSE(snapshot.menus.isSystemMenuVisible);

    // The palette is still open at this point. Opening the system menu has to close it as well,
    // because the two menus are never shown together.
    actions.menus.openSystem();
    snapshot = f.snapshot();
    EXPECT_FALSE(snapshot.menus.isActionPaletteVisible);
    EXPECT_FALSE(snapshot.menus.actionPalette.isVisible);
    EXPECT_TRUE(snapshot.menus.isSystemMenuVisible);
}

// Each setter runs twice with the same value, and its field must be reported once: the second
// write changes nothing. Only that field is counted, so notices about other fields don't matter. A
// fixture per case keeps one case's values out of the next.
TEST(LauncherSceneAdapterTests, MenuSettersNotifyOnlyOnChange) {
    const LauncherAction settings{
        .id = "system:settings", .title = "Settings", .commandAction = CommandAction::OpenSettings{}};
    using Field = LauncherTransientMenuSession::Field;
    struct Case {
        Field field;
        std::function<void(LauncherSceneActions&)> write;
    };
    for (const auto& c : std::vector<Case>{
             {Field::selectedSystemMenuActionID, [&](auto& actions) { actions.menus.selectSystemAction(settings); }},
             {Field::selectedActionID, [&](auto& actions) { actions.menus.selectAction(settings); }},
             {Field::actionQuery, [](auto& actions) { actions.menus.setActionQuery("se"); }},
         }) {
        SceneFixture f;
        auto actions = f.actions();
        c.write(actions);
        c.write(actions);
        EXPECT_EQ(std::count(f.menuChanges.begin(), f.menuChanges.end(), c.field), 1) << int(c.field);
    }
}

TEST(LauncherSceneAdapterTests, ExecutingASystemActionClosesTheMenuFirstThenRuns) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    auto actions = f.actions();
    actions.menus.openSystem();
    // Drops the notices caused by opening the menu, so the first entry checked below comes from
    // executing the action.
    f.menuChanges.clear();

    actions.menus.executeSystemAction(
        LauncherAction{.id = "system:settings", .title = "Settings", .commandAction = CommandAction::OpenSettings{}});
    EXPECT_FALSE(f.snapshot().menus.isSystemMenuVisible);
    ASSERT_FALSE(f.menuChanges.empty());
    // The overlay field must lead the notices: closing the menu comes before any other menu change
    // that the execution causes.
    EXPECT_EQ(f.menuChanges.front(), LauncherTransientMenuSession::Field::overlay);
    // The flows record each call by name, so the count shows that the settings action ran, and ran
    // just once.
    EXPECT_EQ(std::count(f.flows.calls.begin(), f.flows.calls.end(), "settings"), 1);
}

TEST(LauncherSceneAdapterTests, CloseAllClosesWhicheverMenuIsOpen) {
    // Both menus go through the same closeAll, which isn't told which one is open. The streamed
    // flag names the failing case: 1 for the palette, 0 for the system menu.
    for (const bool palette : {true, false}) {
        SceneFixture f;
        f.model->start();
        f.catalogFixture.settle();
        f.type("sa");
        auto actions = f.actions();
        palette ? actions.menus.openActions() : actions.menus.openSystem();
        actions.menus.closeAll();
        const auto snapshot = f.snapshot();
        EXPECT_FALSE(snapshot.menus.isActionPaletteVisible) << palette;
        EXPECT_FALSE(snapshot.menus.isSystemMenuVisible) << palette;
    }
}

TEST(LauncherSceneAdapterTests, SetFormValueStoresTheValueUnderTheFieldID) {
    SceneFixture f;
    // A form has to be open before a value is set; its single field has the ID that the setter
    // uses below.
    f.flows.destinations.showForm(
        CommandFormDocument{
            .id = "f", .fields = {{.id = "name"}}, .submitTitle = "Save", .submitAction = CommandAction::Noop{"save"}},
        {}, std::nullopt);
    f.actions().presentation.setFormValue("name", "Ada");
    const auto values = f.snapshot().presentation.formValues;
    EXPECT_EQ(values.at("name"), "Ada");
    // Field ID and value are both plain strings, so the compiler would accept them in swapped
    // order. This check makes sure that the value didn't end up as the key.
    EXPECT_FALSE(values.contains("Ada"));
}

TEST(LauncherSceneAdapterTests, MediaSelectionWaitsForTheSuggestion) {
    for (const bool available : {false, true}) {
        SceneFixture f;
        f.media.isSuggestionAvailable = [available](const LauncherMediaSelectionContext&) { return available; };
        // With no suggestion available the request must leave media unselected, rather than select
        // a card that isn't there.
        f.actions().media.select(SelectionSource::mouse);
        const auto snapshot = f.snapshot();
        EXPECT_EQ(snapshot.media.isSelected, available);
        if (available) {
            // Media and commands share one selection: taking the media card drops the selected
            // command, and the list must not scroll to follow it.
            EXPECT_FALSE(snapshot.search.selectedCommandID);
            EXPECT_FALSE(snapshot.search.selectedCommand);
            EXPECT_FALSE(snapshot.selection.shouldScroll);
        }
    }
}

TEST(LauncherSceneAdapterTests, MediaSnapshotCarriesTheReadingAndItsDirection) {
    SceneFixture f;
    const MediaPlaybackSnapshot playback{.source = MediaPlaybackSource::spotify, .title = "Intro", .isPlaying = true};
    // The reading comes from a callback that is asked while the snapshot is made, so it must be
    // replaced before snapshot() is called.
    f.media.playback = [playback] { return std::optional(playback); };
    f.media.trackChangeDirection = [] { return std::optional(MediaPlaybackTrackChangeDirection::next); };
    const auto media = f.snapshot().media;
    EXPECT_EQ(media.playback, playback);
    EXPECT_EQ(media.trackChangeDirection, MediaPlaybackTrackChangeDirection::next);
}

TEST(LauncherSceneAdapterTests, ExecuteSelectedActionIgnoresASelectionTheQueryFilteredOut) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    f.type("ter");
    auto actions = f.actions();
    actions.menus.openActions();
    // Taken before the query is set, while the palette still lists its actions; the last one is
    // used as the selection to be filtered out.
    const auto palette = f.snapshot().menus.actionPalette;
    ASSERT_FALSE(palette.actions.empty());
    actions.menus.selectAction(palette.actions.back());
    actions.menus.setActionQuery("zzzz");
    // Goes straight to the menu session instead of through the adapter's closure, because the
    // selection must name an action that the current query hides.
    f.menus.selectAction(palette.actions.back().id); // selected, though filtered out
    // The count is taken right before the call, so actions that ran earlier can't blur the
    // comparison.
    const auto ran = f.flows.ranActions.size();
    actions.menus.executeSelectedAction();
    EXPECT_EQ(f.flows.ranActions.size(), ran);
    EXPECT_EQ(f.completions, 0);
}

// Scope flags are derived from what the session holds. The first two cases differ in title alone,
// so "My Schedule" is what makes a scope the schedule, and only then are its two commands handed
// on as schedule commands. The clipboard flag needs the refresh action and an open scope: with the
// action set but nothing opened yet, each flag stays false.
TEST(LauncherSceneAdapterTests, ScopeFlagsReadTheOpenScope) {
    struct Case {
        const char* name;
        std::function<void(LauncherCommandScopeSession&, const std::vector<LauncherCommand>&)> open;
        bool isActive;
        bool isSchedule;
        bool isClipboard;
        std::size_t scheduleCommands;
    };
    const std::vector<Case> cases = {
        {"schedule",
         [](auto& scope, const auto& commands) {
             scope.open("My Schedule", commands, std::nullopt, std::nullopt, std::nullopt, {});
         },
         true, true, false, 2},
        {"another scope with commands",
         [](auto& scope, const auto& commands) {
             scope.open("Notes", commands, std::nullopt, std::nullopt, std::nullopt, {});
         },
         true, false, false, 0},
        {"clipboard history",
         [](auto& scope, const auto& commands) {
             scope.open("Clipboard History", commands, std::nullopt, CommandAction::OpenClipboardHistory{},
                        std::nullopt, {});
         },
         true, false, true, 0},
        {"clipboard history still opening",
         [](auto& scope, const auto&) { scope.setRefreshAction(CommandAction::OpenClipboardHistory{}); }, false, false,
         false, 0},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        // Opens the scope on the session directly, without starting the model, since the flags
        // depend on the scope alone.
        c.open(f.flows.scope, {application("Alpha"), application("Beta")});
        const auto scope = f.snapshot().scope;
        EXPECT_EQ(scope.isActive, c.isActive) << c.name;
        EXPECT_EQ(scope.isScheduleActive, c.isSchedule) << c.name;
        EXPECT_EQ(scope.isClipboardActive, c.isClipboard) << c.name;
        EXPECT_EQ(scope.scheduleCommands.size(), c.scheduleCommands) << c.name;
        // The icon context and the way back both follow isActive, whatever kind of scope is open.
        EXPECT_EQ(scope.commandIconPresentationContext, c.isActive ? CommandIconPresentationContext::nativeCommandScreen
                                                                   : CommandIconPresentationContext::rootCatalog)
            << c.name;
        EXPECT_EQ(f.snapshot().presentation.canNavigateBack, c.isActive) << c.name;
    }
}

// Covers the three sources of a value in order of precedence: what was typed, the argument's
// default, and an empty string when there is neither. Keys join the command ID and the argument
// name, as in "app:Terminal:typed".
TEST(LauncherSceneAdapterTests, InlineArgumentValuesHaveOneEntryPerArgument) {
    auto input = LauncherExtensionInputClient::inert();
    input.inlineArguments = [](const LauncherCommand& command) {
        return std::vector<LauncherInlineArgument>{
            LauncherInlineArgument(command.id(), "typed", "Typed", "", "default", false, false),
            LauncherInlineArgument(command.id(), "default", "Default", "", "fallback", false, false),
            LauncherInlineArgument(command.id(), "bare", "Bare", "", std::nullopt, false, false)};
    };
    SceneFixture f(input);
    f.model->start();
    f.catalogFixture.settle();
    f.type("ter");
    // Stores an empty string for the first argument, the one named "typed". An emptied field
    // counts as typed, so its default must not come back.
    f.actions().search.setInlineArgumentValue("", f.snapshot().search.selectedInlineArguments.front());

    const auto search = f.snapshot().search;
    ASSERT_EQ(search.selectedInlineArguments.size(), 3u);
    EXPECT_EQ(search.inlineArgumentValues,
              (std::map<std::string, std::string>{
                  {"app:Terminal:typed", ""}, {"app:Terminal:default", "fallback"}, {"app:Terminal:bare", ""}}));
}

TEST(LauncherSceneAdapterTests, SelectFirstVisibleSkipsTheGivenCommand) {
    SceneFixture f;
    f.model->start();
    f.catalogFixture.settle();
    const auto displayed = f.model->stateProjection().displayedCommands();
    // The test needs a second command to fall back on; the assertion stops it before displayed[1]
    // could read past the end.
    ASSERT_GE(displayed.size(), 2u);
    auto actions = f.actions();

    actions.search.selectFirstVisible(displayed[0].id(), SelectionSource::keyboard);
    EXPECT_EQ(f.snapshot().search.selectedCommandID, displayed[1].id());
    EXPECT_EQ(f.snapshot().search.selectionSource, SelectionSource::keyboard);
    // With no command to skip, the same call goes back to the first row.
    actions.search.selectFirstVisible(std::nullopt, SelectionSource::keyboard);
    EXPECT_EQ(f.snapshot().search.selectedCommandID, displayed[0].id());
}
