/*
 * Checks how scope transitions and operation events become presentation changes. The reducer edits
 * the shared destination, status and feedback sessions in place where it can, and returns a list
 * of directives for the work it leaves to its caller. The tests put those sessions into a known
 * state, feed in events through reduceTransition or reduceOperation, then check the returned list
 * and what the sessions now hold. Directive lists are compared whole, so their order is part of
 * the expected result.
 */
#include "LauncherFeature/Interaction/LauncherScopePresentationReducer.hpp"

#include "../Navigation/NavigationTestSupport.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Directive = LauncherPresentationDirective;
using Directives = LauncherPresentationDirectives;
using Destination = LauncherPresentationState::Destination;
using OperationKind = LauncherScopeOperationKind;

// Member order matters here: feedback is built from main, main from clock, and the reducer from
// the three sessions, so each must be declared after what it uses.
struct ScopePresentationReducerFixture : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    LauncherDestinationSession destinations;
    LauncherStatusSession status{"Ready"};
    LauncherExecutionFeedbackSession feedback{main};
    std::vector<std::pair<OperationKind, std::string>> failureDocumentRequests;
    // The callback records its arguments and supplies a document for store failures only. That
    // gives the failure test both outcomes: a schedule failure with no page to show, and a store
    // failure that shows "failure".
    LauncherScopePresentationReducer reducer{
        destinations, status, feedback, [this](OperationKind kind, const std::string& message) {
            failureDocumentRequests.emplace_back(kind, message);
            return kind == OperationKind::store ? std::optional(CommandDetailDocument{.id = "failure"}) : std::nullopt;
        }};
    std::vector<std::pair<Destination, std::optional<Destination>>> replacements;

    const LauncherCommand context = makeNavigationCommand("context");
    const LauncherCommand tracking =
        makeNavigationCommand("tracking:1", CommandAction::Noop{"t"}, CommandCategory::tracking);
    const CommandDetailDocument detail{.id = "detail"};

    ScopePresentationReducerFixture() {
        destinations.onDestinationReplaced = [this](const Destination& previous,
                                                    const std::optional<Destination>& current) {
            replacements.emplace_back(previous, current);
        };
    }
    // Although the detail is shown first, it ends up above the tracking view: the Started test
    // sees the detail removed first, with tracking as the destination left behind it.
    void showDetailOverTracking() {
        destinations.showDetail(detail, context);
        destinations.openTracking(tracking, "RR1");
    }
};

} // namespace

TEST_F(ScopePresentationReducerFixture, OpenedKeepsThePaletteOnlyWhenPreservingInteraction) {
    // Preserving interaction drops CloseActions from the list and turns the SyncSelection flag to
    // false. The query is set from the snapshot in both cases.
    EXPECT_EQ(reducer.reduceTransition(LauncherScopeTransition::Opened{true}, {"abc", std::nullopt}),
              (Directives{Directive::SetQuery{"abc"}, Directive::SyncSelection{false}}));
    EXPECT_EQ(reducer.reduceTransition(LauncherScopeTransition::Opened{false}, {"abc", std::nullopt}),
              (Directives{Directive::CloseActions{}, Directive::SetQuery{"abc"}, Directive::SyncSelection{true}}));
}

TEST_F(ScopePresentationReducerFixture, OpenedClearsTheStackAndTakesTheSnapshotsContext) {
    showDetailOverTracking();
    const auto other = makeNavigationCommand("other");
    // Replaces the footer command that showDetail may have set, so the checks below can tell a
    // kept value from a new one. A snapshot without a context command leaves "other" in place,
    // while the LoadingOpened snapshot that carries one overrides it.
    destinations.setFooterContextCommand(other);
    (void)reducer.reduceTransition(LauncherScopeTransition::Opened{false}, {"", std::nullopt});
    EXPECT_TRUE(destinations.state().path.empty());
    EXPECT_EQ(destinations.expandedTrackingCommandID(), std::nullopt);
    EXPECT_EQ(destinations.footerContextCommand(), other);

    (void)reducer.reduceTransition(LauncherScopeTransition::LoadingOpened{}, {"", context});
    EXPECT_EQ(destinations.footerContextCommand(), context);
}

TEST_F(ScopePresentationReducerFixture, RestoredKeepsTheTrackingViewAndShowsTheTitle) {
    showDetailOverTracking();
    // The query in the directive is "q" from the event, not the empty query of the snapshot.
    EXPECT_EQ(reducer.reduceTransition(LauncherScopeTransition::Restored{"Parent", "q"}, {"", std::nullopt}),
              (Directives{Directive::CloseActions{}, Directive::SetQuery{"q"}, Directive::SyncSelection{true}}));
    // Of the two destinations only the detail is dropped. The tracking view stays open along with
    // its expanded number.
    EXPECT_EQ(destinations.state().path, std::vector<Destination>{TrackingDestination{tracking}});
    EXPECT_EQ(destinations.expandedTrackingNumber(), "RR1");
    EXPECT_EQ(status.message(), "Parent");
}

TEST_F(ScopePresentationReducerFixture, ClosedEmptiesEverythingWithoutReportingARemovedTrackingView) {
    destinations.openTracking(tracking, "RR1");
    // Closing ignores what the snapshot holds: the query "q" becomes an empty SetQuery, and the
    // context command does not reach the footer.
    EXPECT_EQ(reducer.reduceTransition(LauncherScopeTransition::Closed{}, {"q", context}),
              (Directives{Directive::SetQuery{""}, Directive::ClearFileSearch{}, Directive::CloseActions{},
                          Directive::SyncSelection{true}}));
    EXPECT_TRUE(destinations.state().path.empty());
    // Taking away the tracking view itself is not reported to onDestinationReplaced, unlike a
    // detail page that is removed from above it.
    EXPECT_TRUE(replacements.empty());
    EXPECT_EQ(destinations.footerContextCommand(), std::nullopt);
    // A change of commands asks for a selection sync and nothing else, so the query and the
    // actions palette are left alone.
    EXPECT_EQ(reducer.reduceTransition(LauncherScopeTransition::CommandsChanged{true}, {"", std::nullopt}),
              Directives{Directive::SyncSelection{true}});
}

TEST_F(ScopePresentationReducerFixture, StartedShowsTheLoadingTitleAndClearsTheStackTopFirst) {
    showDetailOverTracking();
    const auto directives =
        reducer.reduceOperation(LauncherScopeOperationEvent::Started{OperationKind::store, "op", context});
    EXPECT_EQ(directives, (Directives{Directive::FeedbackRunning{"op", "Loading Store"}, Directive::CloseActions{}}));
    // The status line adds "..." to the loading title, while the FeedbackRunning directive carries
    // the bare title.
    EXPECT_EQ(status.message(), "Loading Store...");
    // Two destinations are removed but one replacement is recorded: the detail goes first and
    // uncovers tracking, and the later removal of tracking is silent. Clearing from the bottom up
    // would not give this pair.
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].first, Destination(DetailDestination{detail}));
    EXPECT_EQ(replacements[0].second, Destination(TrackingDestination{tracking}));
    EXPECT_TRUE(destinations.state().path.empty());
    EXPECT_EQ(destinations.expandedTrackingCommandID(), std::nullopt);
    EXPECT_EQ(destinations.footerContextCommand(), context);

    (void)reducer.reduceOperation(LauncherScopeOperationEvent::Started{OperationKind::schedule, "s", context});
    // The loading title says "My Schedule" while the failure title is "Schedule failed", so the
    // two texts for one kind do not share a single name.
    EXPECT_EQ(status.message(), "Loading My Schedule...");
}

TEST_F(ScopePresentationReducerFixture, OnlyTheOperationWhoseFeedbackIsShownClearsIt) {
    // Puts the feedback of "later" on show, so that events from "earlier" arrive as those of an
    // operation already overtaken.
    feedback.beginRunning("later", "Loading Store");
    EXPECT_EQ(reducer.reduceOperation(
                  LauncherScopeOperationEvent::Completed{OperationKind::store, "earlier", "3 extensions"}),
              Directives{});
    // An overtaken completion still updates the status text. It only loses the right to clear the
    // feedback.
    EXPECT_EQ(status.message(), "3 extensions");
    // An overtaken cancellation is stricter than a completion: it changes neither the feedback nor
    // the status.
    EXPECT_EQ(reducer.reduceOperation(LauncherScopeOperationEvent::Cancelled{"earlier"}), Directives{});
    EXPECT_EQ(status.message(), "3 extensions");

    EXPECT_EQ(reducer.reduceOperation(LauncherScopeOperationEvent::Cancelled{"later"}),
              Directives{Directive::FeedbackCleared{}});
    EXPECT_EQ(status.message(), "Loading cancelled");
    // FeedbackCleared comes back a second time for "later" because returning the directive does
    // not itself end the feedback in the session. That step belongs to whoever carries the
    // directive out.
    EXPECT_EQ(reducer.reduceOperation(LauncherScopeOperationEvent::Completed{OperationKind::store, "later", "done"}),
              Directives{Directive::FeedbackCleared{}});
}

TEST_F(ScopePresentationReducerFixture, FailuresFinishTheFeedbackAndShowTheStoresDocument) {
    // No feedback was begun for "s", yet FeedbackFinished is returned: failures do not depend on
    // which operation is shown. The feedback gets the general title and the status gets the
    // specific message.
    EXPECT_EQ(
        reducer.reduceOperation(LauncherScopeOperationEvent::Failed{OperationKind::schedule, "s", "No access"}),
        (Directives{Directive::FeedbackFinished{"s", CommandExecutionFeedback::Phase::failure, "Schedule failed"}}));
    EXPECT_EQ(status.message(), "No access");
    // The callback gave no document for a schedule failure, so no page is opened.
    EXPECT_TRUE(destinations.state().path.empty());

    destinations.setFooterContextCommand(context);
    EXPECT_EQ(reducer.reduceOperation(LauncherScopeOperationEvent::Failed{OperationKind::store, "t", "offline"}),
              (Directives{Directive::FeedbackFinished{"t", CommandExecutionFeedback::Phase::failure, "Store failed"}}));
    EXPECT_EQ(destinations.detailDocument(), CommandDetailDocument{.id = "failure"});
    EXPECT_EQ(failureDocumentRequests.back(), std::make_pair(OperationKind::store, std::string("offline")));
    EXPECT_EQ(LauncherScopePresentationReducer::failureTitle(OperationKind::clipboard), "Clipboard History failed");
    EXPECT_EQ(LauncherScopePresentationReducer::loadingTitle(OperationKind::clipboard), "Loading Clipboard History");
}
