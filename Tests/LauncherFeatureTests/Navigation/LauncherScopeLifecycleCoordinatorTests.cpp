/*
 * Exercises the ways out of a scope: going back one level, closing, and tearing down. Back and
 * close tell the recorder what happened, while teardown stops work silently and leaves the
 * session's scopes in place. Where a test opens scopes itself, it clears the recorder before
 * acting, so the lines compared come from the coordinator call alone.
 */
#include "ScopeEnvironmentFixture.hpp"

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

struct ScopeLifecycleFixture : ScopeEnvironmentFixture {
    LauncherScopeLifecycleCoordinator& lifecycle = *env.lifecycle;
};

} // namespace

TEST_F(ScopeLifecycleFixture, BackFromTheOnlyScopeClosesIt) {
    openExtensionScope();
    EXPECT_FALSE(lifecycle.navigateBack());
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"closed"});
    EXPECT_FALSE(session.isOpen());
}

TEST_F(ScopeLifecycleFixture, BackRestoresTheStackedScopeAndKeepsTheContext) {
    const auto context = makeNavigationCommand("context");
    session.open("Parent", makeCommands("p", 2), makeStoreRequest("parent"), std::nullopt, context, {});
    session.updateQuery("abc");
    // Pushing stores the parent with its typed query, so going back must bring back title, rows,
    // request and "abc" together.
    session.open("Child", makeCommands("c", 1), makeStoreRequest("child"), std::nullopt, makeNavigationCommand("other"),
                 {.pushesCurrentScope = true});
    recorder.clear();

    EXPECT_TRUE(lifecycle.navigateBack());
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"restored(Parent, abc)"});
    EXPECT_EQ(session.title(), "Parent");
    EXPECT_EQ(session.commands(), makeCommands("p", 2));
    EXPECT_EQ(session.request(), makeStoreRequest("parent"));
    EXPECT_EQ(session.query(), "abc");
    EXPECT_EQ(session.contextCommand(), context);
}

TEST_F(ScopeLifecycleFixture, LeavingDuringALoadReportsItCancelledFirst) {
    for (const bool back : {true, false}) {
        ScopeHarness harness;
        harness.env.store->open(harness.storeContext, [] {});
        // The ID has to be read while the load is active, since it is needed after leaving to ask
        // whether that load still counts.
        const auto load = *harness.session.navigation().activeLoadID;
        harness.recorder.clear();
        // The cast to void gives both branches of the conditional the same type, as navigateBack
        // returns a bool.
        back ? void(harness.env.lifecycle->navigateBack()) : harness.env.lifecycle->close();
        EXPECT_EQ(harness.recorder.lines(), (std::vector<std::string>{"cancelled", "closed"}));
        EXPECT_FALSE(harness.session.isActiveLoad(load));
        harness.answerStorePage(makeCommands("late", 1), 1);
        // Still the two events from leaving: the late page adds none and does not reopen the
        // scope.
        EXPECT_EQ(harness.recorder.events.size(), 2u);
        EXPECT_FALSE(harness.session.isOpen());
    }
}

TEST_F(ScopeLifecycleFixture, CloseWithoutALoadReportsOnlyClosedAndResetsTheStore) {
    session.open("Store", makeCommands("s", 1), std::nullopt, CommandAction::OpenStore{}, std::nullopt, {});
    // A non-zero total makes the reset to 0 visible.
    env.store->setVisibleTotalCount(40);
    recorder.clear();
    lifecycle.close();
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"closed"});
    EXPECT_EQ(env.store->visibleTotalCount(), 0);
}

TEST_F(ScopeLifecycleFixture, TearDownKeepsTheScopeAndReportsNoTransition) {
    session.open("A", makeCommands("a", 1), std::nullopt, std::nullopt, std::nullopt, {});
    session.open("B", makeCommands("b", 1), makeStoreRequest("b"), std::nullopt, std::nullopt,
                 {.pushesCurrentScope = true});
    env.store->setVisibleTotalCount(9);
    // Starts a load so that teardown has something to end; the title, the back stack of one and
    // the total of 9 must survive it.
    session.beginLoading();
    recorder.clear();
    lifecycle.tearDown();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(session.title(), "B");
    EXPECT_EQ(session.navigation().backStack.size(), 1u);
    EXPECT_EQ(env.store->visibleTotalCount(), 9);
    EXPECT_FALSE(session.isLoading());
}
