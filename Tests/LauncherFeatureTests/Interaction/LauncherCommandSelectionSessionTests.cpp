/*
 * Drives the selection session through row moves, query history recall, list refreshes and the
 * preference for the media row. A move reads the list from the context passed with it, while the
 * session keeps the selection, the source of that selection and the place in the history between
 * calls. Steps inside a test therefore build on each other, and reordering them changes what the
 * later ones should expect.
 */
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"

#include "CommandFixtures.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace Selected = LauncherSelections;
namespace Moved = LauncherSelectionMoveResults;

namespace {

// Leaves the root, query and history fields at the context's own defaults, so a test that wants
// history recall has to go through emptyRoot.
LauncherSelectionMoveContext listOf(std::vector<std::string> ids, bool media = false, bool mediaInCycle = false) {
    LauncherSelectionMoveContext context;
    context.visibleCommandIDs = std::move(ids);
    context.canSelectMediaPlayback = media;
    context.keepsMediaInSelectionCycle = mediaInCycle;
    return context;
}

// Meets the list conditions for history recall together: root list, empty query and the given
// entries. A test can then take away one of them and know which one made the difference.
LauncherSelectionMoveContext emptyRoot(std::vector<std::string> history, std::vector<std::string> ids = {"a", "b"}) {
    auto context = listOf(std::move(ids));
    context.isRootCommandListActive = true;
    context.queryIsEmpty = true;
    context.queryHistoryEntries = std::move(history);
    return context;
}

} // namespace

TEST(LauncherCommandSelectionSessionTests, MovesWrapAtTheBottomAndCycleThroughTheMediaRow) {
    struct Case {
        std::string name;
        LauncherSelection start;
        int step;
        LauncherSelectionMoveContext context;
        LauncherSelection expected;
        // A move that stays on the same row still reports Selection, as with up on the first row.
        // Only up on the media row overrides this default and expects Handled.
        LauncherSelectionMoveResult result = Moved::Selection{};
    };
    // Steps are clamped to the list, and going down wraps only from the last row. In a, b, c a
    // step of 5 from b aims at index 6 and stops at c, while the same step from c gives a. A
    // missing or vanished selection counts as index 0, so one step down gives b and one step up
    // stays at a. Up reaches the media row with the media flag alone; the cases that go down to it
    // or on from it also set the cycle flag.
    const std::vector<Case> cases = {
        {"down on the last row wraps", Selected::Command{"c"}, 1, listOf({"a", "b", "c"}), Selected::Command{"a"}},
        {"down on the last row reaches the media row", Selected::Command{"c"}, 1, listOf({"a", "b", "c"}, true, true),
         Selected::MediaPlayback{}},
        {"down on the media row goes to the first row", Selected::MediaPlayback{}, 1, listOf({"a", "b"}, true, true),
         Selected::Command{"a"}},
        {"up on the first row stays", Selected::Command{"a"}, -1, listOf({"a", "b"}), Selected::Command{"a"}},
        {"up on the first row reaches the media row", Selected::Command{"a"}, -1, listOf({"a", "b"}, true),
         Selected::MediaPlayback{}},
        {"up on the media row keeps it", Selected::MediaPlayback{}, -1, listOf({"a", "b"}, true),
         Selected::MediaPlayback{}, Moved::Handled{}},
        {"down without a selection takes the second row", Selected::None{}, 1, listOf({"a", "b"}),
         Selected::Command{"b"}},
        {"up without a selection takes the first row", Selected::None{}, -1, listOf({"a", "b"}),
         Selected::Command{"a"}},
        {"page down stops at the last row", Selected::Command{"b"}, 5, listOf({"a", "b", "c"}), Selected::Command{"c"}},
        {"page down on the last row wraps", Selected::Command{"c"}, 5, listOf({"a", "b", "c"}), Selected::Command{"a"}},
        {"page up stops at the top", Selected::Command{"b"}, -5, listOf({"a", "b", "c"}), Selected::Command{"a"}},
        {"a vanished selection counts as the top row", Selected::Command{"gone"}, 1, listOf({"a", "b"}),
         Selected::Command{"b"}},
        {"an empty list selects nothing", Selected::Command{"a"}, 1, listOf({}), Selected::None{}},
        {"an empty list with media selects it", Selected::None{}, 1, listOf({}, true), Selected::MediaPlayback{}},
    };
    for (const auto& c : cases) {
        LauncherCommandSelectionSession session;
        // Only the selection is set up here; the source is left for the move to record, which is
        // checked below.
        session.modifyState([&](auto& state) { state.selection = c.start; });
        const auto result = session.move(c.step, c.context);
        EXPECT_EQ(session.selection(), c.expected) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        // A Handled result promises nothing about the source, so that case is left out of this
        // check.
        if (std::holds_alternative<Moved::Selection>(c.result)) {
            EXPECT_EQ(session.source(), SelectionSource::keyboard) << c.name;
        }
    }
}

TEST(LauncherCommandSelectionSessionTests, UpOnTheTopRowOfAnEmptyRootListWalksTheQueryHistory) {
    LauncherCommandSelectionSession session;
    const auto context = emptyRoot({"newest", "older", "oldest"});

    // A fresh session has no selection, which counts as the top row, so the very first up already
    // recalls an entry. The index goes 0, 1, 2 over the three entries, and the fourth up finds
    // nothing older and is merely Handled.
    EXPECT_EQ(session.move(-1, context), LauncherSelectionMoveResult(Moved::QueryHistory{"newest"}));
    EXPECT_EQ(session.move(-1, context), LauncherSelectionMoveResult(Moved::QueryHistory{"older"}));
    EXPECT_EQ(session.move(-1, context), LauncherSelectionMoveResult(Moved::QueryHistory{"oldest"}));
    EXPECT_EQ(session.move(-1, context), LauncherSelectionMoveResult(Moved::Handled{}));

    // Down moves the list and leaves the recalled query where it is.
    EXPECT_EQ(session.move(1, context), LauncherSelectionMoveResult(Moved::Selection{}));
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"b"}));
    // Index 2 is still "oldest", the last entry reached: neither the extra up nor the move down
    // changed it.
    EXPECT_EQ(session.state().queryHistoryIndex, 2u);

    // The state carries the entries as well as the index, and a reset has to drop both, or one
    // would be left without the other.
    session.resetQueryHistoryNavigation();
    EXPECT_TRUE(session.state().queryHistoryEntries.empty());
    EXPECT_FALSE(session.state().queryHistoryIndex);
}

TEST(LauncherCommandSelectionSessionTests, HistoryRecallNeedsAnEmptyQueryTheTopRowAndSomeHistory) {
    struct Case {
        std::string name;
        LauncherSelectionMoveContext context;
        LauncherSelection start;
    };
    // Each variant starts from a context that would recall "x" and switches off one flag, so the
    // case can fail to recall for that reason alone.
    auto typed = emptyRoot({"x"});
    typed.queryIsEmpty = false;
    auto inScope = emptyRoot({"x"});
    inScope.isRootCommandListActive = false;
    const std::vector<Case> cases = {
        {"no history", emptyRoot({}), Selected::Command{"a"}},
        {"a typed query", typed, Selected::Command{"a"}},
        {"inside a scope", inScope, Selected::Command{"a"}},
        {"not on the top row", emptyRoot({"x"}), Selected::Command{"b"}},
    };
    for (const auto& c : cases) {
        LauncherCommandSelectionSession session;
        session.modifyState([&](auto& state) { state.selection = c.start; });
        // Without recall, up is an ordinary move. From a it stays and from b it steps back one
        // row, so all four cases end at a with a Selection result.
        EXPECT_EQ(session.move(-1, c.context), LauncherSelectionMoveResult(Moved::Selection{})) << c.name;
        EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"a"})) << c.name;
    }
}

TEST(LauncherCommandSelectionSessionTests, SelectingFirstOrPreferredSkipsExcludedIDsAndLateFileResults) {
    LauncherCommandSelectionSession session;
    // The excluded id matches both rows, so no candidate is left. The selection stays empty and
    // the source becomes programmatic, not the mouse that was passed in.
    session.selectFirstVisible(makeCommands({"same", "same"}), std::string("same"), SelectionSource::mouse);
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::None{}));
    EXPECT_EQ(session.source(), SelectionSource::programmatic);

    const std::vector<LauncherCommand> withFiles = {makeCommandOfCategory("file", CommandCategory::fileSearch),
                                                    makeCommandOfCategory("app")};
    // The preferred id is not in the list, so the first row that is not a file result is taken:
    // "app", although "file" stands before it. The keyboard source belongs to the preferred id
    // only, hence query for the fallback.
    session.selectPreferredOrFirst(std::string("gone"), SelectionSource::keyboard, withFiles);
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"app"}));
    EXPECT_EQ(session.source(), SelectionSource::query);

    // An id that is asked for and present wins even when it is a file result, and it keeps the
    // caller's source.
    session.selectPreferredOrFirst(std::string("file"), SelectionSource::mouse, withFiles);
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"file"}));
    EXPECT_EQ(session.source(), SelectionSource::mouse);

    // File results are passed over only while there is something else; when they are all there is,
    // the first one is selected.
    session.selectPreferredOrFirst(std::nullopt, SelectionSource::mouse,
                                   {makeCommandOfCategory("f", CommandCategory::fileSearch)});
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"f"}));
}

TEST(LauncherCommandSelectionSessionTests, SyncKeepsAVisibleSelectionUnlessTheFirstRowIsPreferred) {
    LauncherCommandSelectionSession session;
    session.select("b", SelectionSource::mouse);
    // Because b is still visible, the sync leaves both the row and its mouse source alone, and the
    // source given here goes unused.
    session.syncSelection({.visibleIDs = {"a", "b"}, .source = SelectionSource::programmatic});
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"b"}));
    EXPECT_EQ(session.source(), SelectionSource::mouse);

    session.syncSelection({.visibleIDs = {"a", "b"}, .source = SelectionSource::query, .preferFirst = true});
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"a"}));
    EXPECT_EQ(session.source(), SelectionSource::query);

    // Asking for the media row does not pull the selection off a visible command; that takes
    // preferFirst as well, as the next call shows.
    session.syncSelection({.visibleIDs = {"a"}, .selectsMediaPlayback = true});
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"a"}));
    session.syncSelection({.visibleIDs = {"a"}, .preferFirst = true, .selectsMediaPlayback = true});
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::MediaPlayback{}));
    // Repeating the same sync must not bounce the selection from the media row back to the first
    // command.
    session.syncSelection({.visibleIDs = {"a"}, .preferFirst = true, .selectsMediaPlayback = true});
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::MediaPlayback{}));
    // With no visible rows and no media row there is nothing to hold on to, so the selection is
    // cleared.
    session.syncSelection({});
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::None{}));
}

TEST(LauncherCommandSelectionSessionTests, MediaPreferenceAppliesOnlyToProgrammaticSelections) {
    LauncherCommandSelectionSession session;
    session.setPrefersMediaPlaybackOnPresentation(true);
    // Passing false leaves the selection alone even though the preference is set, and it does not
    // use the preference up.
    session.applyMediaPlaybackPreference(false);
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::None{}));

    session.select("a", SelectionSource::keyboard);
    // A row chosen by keyboard is not overridden. The preference outlives this attempt too, since
    // the programmatic case below still acts on it without setting it again.
    session.applyMediaPlaybackPreference(true);
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::Command{"a"}));

    session.select("a", SelectionSource::programmatic);
    session.applyMediaPlaybackPreference(true);
    EXPECT_TRUE(session.isMediaPlaybackSelected());
    // Applying the preference successfully consumes it, so it takes effect once and must be set
    // again for another time.
    EXPECT_FALSE(session.state().prefersMediaPlaybackOnPresentation);

    // Clearing leaves no selection; it does not bring back the "a" that was selected before the
    // media row.
    session.clearMediaPlaybackSelection();
    EXPECT_EQ(session.selection(), LauncherSelection(Selected::None{}));
}

TEST(LauncherCommandSelectionSessionTests, SelectedCommandPrefersTheFallbackAndDefaultsToTheTopRow) {
    LauncherCommandSelectionSession session;
    const auto commands = makeCommands({"a", "b"});
    EXPECT_EQ(session.selectedCommand(commands, std::nullopt)->id(), "a");
    session.select("b", SelectionSource::mouse);
    EXPECT_EQ(session.selectedCommand(commands, std::nullopt)->id(), "b");
    // A fallback command is returned ahead of the selection, even though b is selected and present
    // in the list.
    EXPECT_EQ(session.selectedCommand(commands, makeCommandOfCategory("tracking"))->id(), "tracking");
    session.select("gone", SelectionSource::mouse);
    EXPECT_EQ(session.selectedCommand(commands, std::nullopt)->id(), "a");
    EXPECT_FALSE(session.selectedCommand({}, std::nullopt));
    session.selectMediaPlayback(SelectionSource::keyboard);
    // A selected media row means no command at all, so it also beats the fallback that won above.
    EXPECT_FALSE(session.selectedCommand(commands, makeCommandOfCategory("tracking")));
}

TEST(LauncherCommandSelectionSessionTests, OperationsAlwaysNotifyButTheSetterOnlyOnChange) {
    LauncherCommandSelectionSession session;
    int stateNotifications = 0;
    int navigationNotifications = 0;
    auto state = session.stateChanged.connect([&] { ++stateNotifications; });
    auto navigation = session.isNavigatingQueryHistoryChanged.connect([&] { ++navigationNotifications; });

    // Setting an equal state is silent, while the two operations that follow notify even though
    // they change no value here. That makes two notifications from three calls.
    session.setState(session.state());
    session.resetQueryHistoryNavigation();
    session.setPrefersMediaPlaybackOnPresentation(false);
    EXPECT_EQ(stateNotifications, 2);

    bool navigatingInside = false;
    // The flag is up only while the callback runs. Raising and lowering it notify once each, which
    // gives the count of two.
    session.withQueryHistoryNavigation([&] { navigatingInside = session.isNavigatingQueryHistory(); });
    EXPECT_TRUE(navigatingInside);
    EXPECT_FALSE(session.isNavigatingQueryHistory());
    EXPECT_EQ(navigationNotifications, 2);
}
