/*
 * Checks what the result area is given to show: empty list texts, the preview beside the list, the
 * list snapshot, and the ids and selection of parcel tracking. Most tests fill a
 * LauncherSceneSnapshot with search, scope and selection data and pass it to static functions of
 * LauncherSceneResultContentView. Where the view also depends on LauncherSceneState, which holds
 * the expanded flag and the timeline index, snapshot and state are joined in a
 * LauncherScenePresentationProjection. That projection is built after both are filled, and built
 * anew whenever the snapshot changes.
 */
#include "LauncherFeature/Scene/LauncherGlassSurfaceID.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneResultContent.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Shared by the detail command and the clipboard entry, so one id check proves that the document
// is found by both routes.
const CommandDetailDocument preview{.id = "preview", .title = "Preview"};

} // namespace

// The text depends on the list, on whether the query is blank, and for commands on whether the
// files were searched. A query of only spaces or line breaks counts as blank: "  \n" gives the
// same "Clipboard history is empty" as "".
TEST(LauncherSceneResultContentTests, EmptyStateTextsForTheListTheClipboardHistoryAndTheSchedule) {
    using List = LauncherCommandListEmptyStateContent::List;
    struct Case {
        List list;
        std::string query;
        LauncherCommandListEmptyStateContent content;
        // Matters to the commands list alone: the clipboard rows for "pdf" expect the same text
        // with true and with false.
        bool haveFilesBeenSearched = false;
    };
    const std::vector<Case> cases = {
        {List::commands,
         "zzz",
         {"magnifyingglass", "No commands found",
          "Searched applications and commands. Try an app name or an extension command."}},
        // The list says the files were searched only when their search answered.
        {List::commands,
         "zzz",
         {"magnifyingglass", "No results found", "Searched applications, commands and files. Try other words."},
         true},
        {List::clipboardHistory,
         "pdf",
         {"doc.on.clipboard", "No clipboard items found", "Try a different clipboard search."},
         true},
        {List::clipboardHistory,
         "",
         {"doc.on.clipboard", "Clipboard history is empty", "Copy something to start building your history."}},
        {List::clipboardHistory,
         "  \n",
         {"doc.on.clipboard", "Clipboard history is empty", "Copy something to start building your history."}},
        {List::clipboardHistory,
         "pdf",
         {"doc.on.clipboard", "No clipboard items found", "Try a different clipboard search."}},
        {List::schedule,
         " ",
         {"calendar", "No upcoming events",
          "Events of the next two weeks from the calendars turned on in Settings show here."}},
        {List::schedule, "standup", {"calendar", "No events found", "Try a different event search."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherCommandListEmptyStateContent::emptyStateContent(c.list, c.query, c.haveFilesBeenSearched),
                  c.content)
            << c.query;
    }
}

// The scope decides, not the kind of command: the same clip:1 entry has a preview in an ordinary
// scope and none in the clipboard history scope.
TEST(LauncherSceneResultContentTests, PreviewShowsBesideTheListOnlyInsideANonClipboardScope) {
    const auto detailCommand = sceneCommand("ext:doc", CommandCategory::extensions, preview);
    // A clipboard entry carries its document inside its own content, one level deeper than the
    // detail command above, so the lookup has to handle both shapes.
    const auto clipboardWithPreview =
        sceneCommand("clip:1", CommandCategory::clipboard, LauncherClipboardContent{.detail = preview});
    const auto clipboardWithout = sceneCommand("clip:2", CommandCategory::clipboard, LauncherClipboardContent{});
    struct Case {
        const char* name;
        bool scope;
        bool clipboardScope;
        std::optional<LauncherCommand> selected;
        bool hasPreview;
    };
    // Each row without a preview lacks one condition: the document, a scope other than the
    // clipboard's, any scope at all, a selection, or content that can be previewed.
    const std::vector<Case> cases = {
        {"detail command in a scope", true, false, detailCommand, true},
        {"clipboard entry in another scope", true, false, clipboardWithPreview, true},
        {"clipboard entry without its preview", true, false, clipboardWithout, false},
        {"clipboard history scope", true, true, clipboardWithPreview, false},
        {"no scope", false, false, detailCommand, false},
        {"nothing selected", true, false, std::nullopt, false},
        {"plain command", true, false, applicationCommand("Files"), false},
    };
    for (const auto& c : cases) {
        LauncherSceneSnapshot snapshot;
        snapshot.scope.isActive = c.scope;
        snapshot.scope.isClipboardActive = c.clipboardScope;
        snapshot.search.selectedCommand = c.selected;
        const auto document = LauncherSceneResultContentView::previewDocument(snapshot);
        EXPECT_EQ(document.has_value(), c.hasPreview) << c.name;
        // The check above does not stop the test, so an unexpectedly empty document must not be
        // dereferenced here.
        if (document) {
            EXPECT_EQ(document->id, "preview") << c.name;
        }
    }
}

// A calculator answer is shown apart from the list, so it leaves the sections but is still
// reported as the inline result, the selection and the first visible command.
TEST(LauncherSceneResultContentTests, ListSnapshotLeavesTheInlineAnswerOutOfTheSections) {
    LauncherSceneState state;
    state.setSelectedTrackingTimelineEventIndex(2);
    auto snapshot = searching("2+2", {calculatorCommand(), applicationCommand("Calc")});
    // Selects the answer itself, which is the one command that the sections will not contain.
    snapshot.search.selectedCommandID = "calc:4";
    // Turns the clipboard scope on together with a loading title, so that one snapshot covers the
    // scope fields and the choice of the empty state text.
    snapshot.scope = {.isActive = true, .isLoading = true, .title = "Math", .isClipboardActive = true};
    snapshot.presentation.revision = 7;
    snapshot.presentation.expandedTrackingNumber = "1Z";
    snapshot.selection = {.shouldScroll = false, .isFirstVisibleResultSelected = true};
    const auto list =
        LauncherSceneResultContentView::commandListSnapshot(LauncherScenePresentationProjection(snapshot, state));
    // Asserted rather than expected, because the lines below index into the sections and their
    // commands.
    ASSERT_EQ(list.sections.size(), 1u);
    ASSERT_EQ(list.sections[0].commands.size(), 1u);
    EXPECT_EQ(list.sections[0].commands[0].id(), "app:Calc");
    EXPECT_EQ(list.inlineResultID, "calc:4");
    EXPECT_EQ(list.selectedCommandID, "calc:4");
    // The first visible id counts the answer, although the sections themselves begin with
    // app:Calc.
    EXPECT_EQ(list.visibleCommandsFirstID, "calc:4");
    EXPECT_EQ(list.expandedTrackingNumber, "1Z");
    EXPECT_EQ(list.commandScopeTitle, "Math");
    EXPECT_EQ(list.presentationRevision, 7);
    // The index is copied from the state even with no timeline open; only the two ids that follow
    // need a timeline and stay empty without one.
    EXPECT_EQ(list.selectedTrackingTimelineEventIndex, 2);
    EXPECT_FALSE(list.activeTrackingTimelineCommandID);
    EXPECT_FALSE(list.selectedTrackingTimelineEventScrollID);
    EXPECT_TRUE(list.isCommandScopeLoading);
    EXPECT_TRUE(list.isCommandScopeActive);
    EXPECT_FALSE(list.shouldScrollToSelection);
    EXPECT_TRUE(list.isFirstVisibleResultSelected);
    EXPECT_FALSE(list.shouldScrollToTopOnPresentation);
    EXPECT_FALSE(list.hidesTrackingHeaders);
    // The empty text is prepared even though a command is listed. The clipboard scope picks the
    // list and the query "2+2" is not blank, hence this title.
    EXPECT_EQ(list.emptyStateContent.title, "No clipboard items found");
}

// Unlike a calculator answer, a tracking answer is not taken out of the sections: its row is where
// the timeline belongs.
TEST(LauncherSceneResultContentTests, TrackingAnswerKeepsItsRowAndHidesTheTrackingHeaders) {
    LauncherSceneState state;
    state.setIsInlineResultsExpanded(true);
    // The scroll id is built from the index as stored, so 3 appears in it although the parcel has
    // two events.
    state.setSelectedTrackingTimelineEventIndex(3);
    const auto parcel = trackingCommand("tracking:abc", "1Z", {{.date = "Mon"}, {.date = "Tue"}});
    const auto snapshot = searching("1Z", {parcel});
    const LauncherScenePresentationProjection projection(snapshot, state);
    const auto list = LauncherSceneResultContentView::commandListSnapshot(projection);
    ASSERT_EQ(list.sections.size(), 1u);
    EXPECT_EQ(list.sections[0].commands.size(), 1u);
    EXPECT_TRUE(list.hidesTrackingHeaders);
    EXPECT_EQ(list.activeTrackingTimelineCommandID, "tracking:abc");
    EXPECT_EQ(list.selectedTrackingTimelineEventScrollID, "tracking-timeline-tracking:abc-3");
}

// An opened tracking command is not enough for a scroll id; it needs at least one event to scroll
// to.
TEST(LauncherSceneResultContentTests, TimelineScrollIDNeedsATimelineWithEvents) {
    LauncherSceneState state;
    auto snapshot = searching("", {trackingCommand("tracking:abc", "1Z")});
    snapshot.presentation.openedTrackingCommand = trackingCommand("tracking:abc", "1Z");
    EXPECT_FALSE(LauncherSceneResultContentView::selectedTrackingTimelineEventScrollID(
        LauncherScenePresentationProjection(snapshot, state)));

    snapshot.presentation.openedTrackingCommand = trackingCommand("tracking:abc", "1Z", {{.date = "Mon"}});
    // With no visible rows left, the id can come only from the opened command. The index was never
    // set, so the id ends in its initial 0.
    snapshot.search.visibleSections = {};
    EXPECT_EQ(LauncherSceneResultContentView::selectedTrackingTimelineEventScrollID(
                  LauncherScenePresentationProjection(snapshot, state)),
              "tracking-timeline-tracking:abc-0");
}

// A matching id is necessary but not sufficient, because a selected media surface takes the
// selection away from the parcel.
TEST(LauncherSceneResultContentTests, TrackingDestinationIsSelectedOnlyWhileMediaIsNot) {
    const auto parcel = trackingCommand("tracking:1", "1Z");
    LauncherSceneSnapshot snapshot;
    snapshot.search.selectedCommandID = "tracking:1";
    EXPECT_TRUE(LauncherSceneResultContentView::isTrackingCommandSelected(snapshot, parcel));
    snapshot.media.isSelected = true;
    EXPECT_FALSE(LauncherSceneResultContentView::isTrackingCommandSelected(snapshot, parcel));
    // Media is cleared again so that the last check fails on the differing id alone.
    snapshot.media.isSelected = false;
    snapshot.search.selectedCommandID = "app:Other";
    EXPECT_FALSE(LauncherSceneResultContentView::isTrackingCommandSelected(snapshot, parcel));
}

TEST(LauncherSceneResultContentTests, TrackingTimelineIDJoinsCommandAndIndex) {
    EXPECT_EQ(LauncherGlassSurfaceID::trackingTimeline("abc", 3), "tracking-timeline-abc-3");
    EXPECT_EQ(LauncherGlassSurfaceID::trackingTimeline("abc", 0), "tracking-timeline-abc-0");
    // The command id may contain hyphens and the index several digits; both go into the result
    // unchanged.
    EXPECT_EQ(LauncherGlassSurfaceID::trackingTimeline("parcel-1", 12), "tracking-timeline-parcel-1-12");
}
