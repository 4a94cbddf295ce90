/*
 * Covers the session that holds the open command scope: its title, commands, query, refresh
 * action, context command and navigation state. Opening, loading and restoring change these
 * fields; a signal names the field that changed, and a shared sink receives events such as
 * "opened" and "cancelled". The tests watch the two channels separately, since closing and
 * restoring change fields without sending an event.
 */
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"

#include "NavigationTestSupport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using ScopeField = LauncherCommandScopeSession::Field;

struct ScopeSessionFixture : ::testing::Test {
    std::shared_ptr<LauncherScopeEventSink> sink = std::make_shared<LauncherScopeEventSink>();
    ScopeEventRecorder recorder{*sink};
    LauncherCommandScopeSession session{sink};
    std::vector<ScopeField> notifications;
    // Declared after the vector it fills, so it is destroyed before that vector.
    SignalConnection connection = session.changed.connect([this](ScopeField field) { notifications.push_back(field); });

    const LauncherCommand context = makeNavigationCommand("context", makeStoreRequest("list"));
    const LauncherCommand other = makeNavigationCommand("other");
};

} // namespace

TEST_F(ScopeSessionFixture, StackingKeepsTheContextAndSnapshotsTheOpenScope) {
    session.open("", makeCommands("a", 1), std::nullopt, std::nullopt, context, {.pushesCurrentScope = true});
    EXPECT_TRUE(session.navigation().backStack.empty()); // nothing was open to push

    session.updateQuery("abc");
    session.setTitle(std::nullopt);
    // The parent has no title at this point, so its snapshot takes the fallback "Imported View".
    // The context command given here is ignored, because a pushed scope keeps the context of the
    // scope below it, and the query starts out empty again.
    session.open("Child", makeCommands("b", 2), makeStoreRequest("child"), std::nullopt, other,
                 {.pushesCurrentScope = true, .preserveInteraction = true});
    ASSERT_EQ(session.navigation().backStack.size(), 1u);
    EXPECT_EQ(session.navigation().backStack[0],
              (LauncherCommandScopeSnapshot{"Imported View", makeCommands("a", 1), std::nullopt, std::nullopt, "abc"}));
    EXPECT_EQ(session.contextCommand(), context);
    EXPECT_EQ(session.query(), "");
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"opened", "opened(preserve)"}));

    // Without pushing, a given context replaces the old one and an absent one keeps it.
    session.open("Flat", {}, std::nullopt, std::nullopt, other, {});
    EXPECT_EQ(session.contextCommand(), other);
    session.open("Flat", {}, std::nullopt, std::nullopt, std::nullopt, {});
    EXPECT_EQ(session.contextCommand(), other);
}

TEST_F(ScopeSessionFixture, OpenLoadingEmptiesTheBackStackAndDerivesTheRefreshAction) {
    session.open("A", makeCommands("a", 1), std::nullopt, std::nullopt, std::nullopt, {});
    session.open("B", makeCommands("b", 1), std::nullopt, std::nullopt, std::nullopt, {.pushesCurrentScope = true});
    // Drops the pushed "A" as well, so nothing is left to go back to. Without a request there is
    // no refresh action either; in the second call below, the request itself becomes the refresh
    // action.
    session.openLoading("Loading", std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(session.navigation().backStack.empty());
    EXPECT_EQ(session.refreshAction(), std::nullopt);
    EXPECT_EQ(session.commands(), std::vector<LauncherCommand>{});
    EXPECT_TRUE(session.isLoading());
    EXPECT_TRUE(session.isOpening());

    const auto request = makeStoreRequest("list");
    session.openLoading("Loading", request, std::nullopt, std::nullopt);
    EXPECT_EQ(session.refreshAction(), CommandAction(request));
    EXPECT_EQ(recorder.lines().back(), "loadingOpened");
}

TEST_F(ScopeSessionFixture, CloseKeepsTheCacheAndReportsNothing) {
    session.cacheCommands(makeCommands("c", 2), makeStoreRequest("list"));
    session.open("A", makeCommands("a", 1), makeStoreRequest("list"), CommandAction::OpenStore{}, context, {});
    session.beginLoad();
    recorder.clear();
    // The load in flight ends silently here: unlike a superseded load it sends no "cancelled"
    // event. The cached list outlives the scope, so a later open can still show it.
    session.close();
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(session.navigation().activeLoadID, std::nullopt);
    EXPECT_EQ(session.contextCommand(), std::nullopt);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(session.cachedCommands(makeStoreRequest("list")), makeCommands("c", 2));
}

TEST_F(ScopeSessionFixture, FieldsNotifyOnlyOnChangeButNavigationOnEveryOperation) {
    session.updateQuery("");
    session.setCommands(std::nullopt);
    EXPECT_TRUE(notifications.empty());

    // A cache miss and the clearing of an empty stack both notify, although neither finds anything
    // to change. Asking isActiveLoad below does not.
    session.cachedCommands(makeStoreRequest("missing"));
    session.clearBackStack();
    EXPECT_EQ(notifications, (std::vector<ScopeField>{ScopeField::navigation, ScopeField::navigation}));
    notifications.clear();
    EXPECT_FALSE(session.isActiveLoad("x"));
    EXPECT_TRUE(notifications.empty());
}

TEST_F(ScopeSessionFixture, DerivedValuesNeedAnOpenScope) {
    session.setRefreshAction(CommandAction::OpenStore{});
    EXPECT_FALSE(session.isStoreActive());
    // A list that is present but empty counts as an open scope, so the refresh action set above
    // now takes effect.
    session.setCommands(std::vector<LauncherCommand>{});
    EXPECT_TRUE(session.isStoreActive());
    EXPECT_FALSE(session.isClipboardActive());
    session.setRefreshAction(CommandAction::OpenClipboardHistory{});
    EXPECT_TRUE(session.isClipboardActive());

    EXPECT_FALSE(session.isImportedExtensionScope());
    // The context command decides this one, since its action is a store request; the refresh
    // action is still the clipboard's.
    session.setContextCommand(context);
    EXPECT_TRUE(session.isImportedExtensionScope());
}

TEST_F(ScopeSessionFixture, SearchPlaceholderComesFromTheFirstRuntimeCommandCarryingIt) {
    EXPECT_EQ(session.searchPlaceholder(), std::nullopt);
    auto store = makeStoreRequest("list");
    store.context = {{"scopeSearchPlaceholder", "ignored"}};
    // The store command carries a placeholder but is not a runtime command, so it is skipped, and
    // "plain" carries none. "empty" is the first that has the key, and its empty text wins over
    // the later "Find": the key being there counts, not its text.
    session.setCommands(
        std::vector<LauncherCommand>{makeNavigationCommand("store", store), makeRuntimeCommand("plain", {}),
                                     makeRuntimeCommand("empty", {{"scopeSearchPlaceholder", ""}}),
                                     makeRuntimeCommand("later", {{"scopeSearchPlaceholder", "Find"}})});
    EXPECT_EQ(session.searchPlaceholder(), "");
}

TEST_F(ScopeSessionFixture, TheStoreAndListsWhoseCommandFiltersThemAreFilteredBySource) {
    struct Case {
        std::string name;
        std::optional<CommandAction> refreshAction;
        std::vector<LauncherCommand> commands;
        bool expected;
    };
    // One row with "scopeFiltering" set to "none" is enough, even as the second row. A search
    // placeholder alone does not make the list filter itself, and the clipboard, although built in
    // like the store, is not filtered by its source.
    const std::vector<Case> cases = {
        {"store", CommandAction::OpenStore{}, {}, true},
        {"self-filtering list",
         std::nullopt,
         {makeRuntimeCommand("plain", {}), makeRuntimeCommand("row", {{"scopeFiltering", "none"}})},
         true},
        {"list the launcher filters",
         std::nullopt,
         {makeRuntimeCommand("row", {{"scopeSearchPlaceholder", "Find"}})},
         false},
        {"clipboard", CommandAction::OpenClipboardHistory{}, {}, false},
    };
    for (const auto& item : cases) {
        // The session is shared by the cases, so both values are set each time, even to nothing;
        // otherwise a case would inherit the refresh action of the one before.
        session.setRefreshAction(item.refreshAction);
        session.setCommands(item.commands);
        EXPECT_EQ(session.isFilteredBySource(), item.expected) << item.name;
    }
}

TEST_F(ScopeSessionFixture, ANewLoadSupersedesTheOneInFlight) {
    const auto first = session.beginLoad();
    EXPECT_TRUE(recorder.events.empty());
    // Cancels the first load and reports its ID, so a listener can tell which load ended.
    const auto second = session.beginLoad();
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0],
              LauncherScopeEvent(LauncherScopeOperationEvent(LauncherScopeOperationEvent::Cancelled{first})));
    EXPECT_FALSE(session.isActiveLoad(first));
    EXPECT_TRUE(session.isActiveLoad(second));

    // Cancels the second load, and the repeated call finds none to cancel. That gives two events
    // in total, not three, and the late finish of the second is then refused.
    session.supersedeActiveLoad();
    session.supersedeActiveLoad();
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"cancelled", "cancelled"}));
    EXPECT_FALSE(session.finishLoad(second));
}

TEST_F(ScopeSessionFixture, RestoreKeepsTheContextAndReportsNothing) {
    session.setContextCommand(context);
    session.beginLoading();
    // The snapshot has no field for a context command, which is why the one set before stays. The
    // loading state begun above is cleared, as the restored list is already complete.
    session.restore({"Parent", makeCommands("p", 2), makeStoreRequest("p"), CommandAction::OpenStore{}, "query"});
    EXPECT_EQ(session.title(), "Parent");
    EXPECT_EQ(session.query(), "query");
    EXPECT_EQ(session.contextCommand(), context);
    EXPECT_FALSE(session.isLoading());
    EXPECT_TRUE(recorder.events.empty());
}
