/*
 * Checks when the detail panel takes and gives up keyboard focus as it is shown, changes document,
 * is dismissed and goes away. Test steps drive the focus object directly or through the lifecycle
 * bridge, and its two callbacks write to a shared log that the tests drain after a step. The
 * executor is never advanced here, so the expected calls must happen synchronously.
 */
#include "LauncherFeature/Detail/LauncherCommandDetailFocus.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

using Calls = std::vector<std::string>;

// Records "focus" and "release" calls in order.
struct DetailFocusFixture {
    Calls calls;
    FakeClock clock;
    ManualExecutor executor{clock};
    // Members are built in declaration order and destroyed in reverse, so the log, executor and
    // bridge must stay above the focus object that uses them.
    LauncherViewLifecycleBridge bridge{executor};
    std::unique_ptr<LauncherCommandDetailFocus> focus = make(&bridge);

    std::unique_ptr<LauncherCommandDetailFocus> make(LauncherViewLifecycleBridge* withBridge) {
        // The callbacks capture this fixture by pointer, so it must not be copied or moved while a
        // focus object made here is alive.
        return std::make_unique<LauncherCommandDetailFocus>(
            withBridge, LauncherCommandDetailFocus::Callbacks{.focus = [this] { calls.push_back("focus"); },
                                                              .release = [this] { calls.push_back("release"); }});
    }
    // Returns the log and leaves it empty, so the next expectation sees only newer calls.
    Calls take() { return std::exchange(calls, {}); }
};

TEST(LauncherCommandDetailFocusTests, ShowingTakesFocusWithOrWithoutABridge) {
    DetailFocusFixture f;
    f.focus->shown("one");
    EXPECT_EQ(f.take(), Calls({"focus"}));
    EXPECT_TRUE(f.focus->allowsFocus());

    // A second focus object without a bridge writes to the same log, which is why the first one's
    // call is taken beforehand.
    auto outsidePanel = f.make(nullptr);
    outsidePanel->shown("one");
    EXPECT_EQ(f.take(), Calls({"focus"}));
}

// Being shown during a dismissal produces a release instead of a focus, but the panel still
// registers with the bridge: the later presented() reaches it and focuses it.
TEST(LauncherCommandDetailFocusTests, APanelShownWhileDismissingDoesNotTakeFocus) {
    DetailFocusFixture f;
    f.bridge.prepareForDismissal([] {});
    f.focus->shown("one");
    EXPECT_EQ(f.take(), Calls({"release"}));
    EXPECT_FALSE(f.focus->allowsFocus());
    // A new document while focus is not allowed scrolls nothing and takes no focus.
    f.focus->documentChanged("two");
    EXPECT_EQ(f.take(), Calls());
    f.bridge.presented();
    EXPECT_EQ(f.take(), Calls({"focus"}));
}

TEST(LauncherCommandDetailFocusTests, OnlyANewDocumentIDScrollsToTheTopAndFocusesAgain) {
    struct Case {
        const char* name;
        const char* nextID;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"same id", "one", {}},
        {"new id", "two", {"focus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetailFocusFixture f;
        f.focus->shown("one");
        // Drops the focus call made by showing, which would otherwise hide whether the document
        // change caused one.
        f.take();
        f.focus->documentChanged(c.nextID);
        EXPECT_EQ(f.take(), c.expected);
    }
}

TEST(LauncherCommandDetailFocusTests, DismissalReleasesAndGoingAwayUnregisters) {
    DetailFocusFixture f;
    f.focus->shown("one");
    f.take();
    f.bridge.prepareForDismissal([] {});
    EXPECT_EQ(f.take(), Calls({"release"}));
    f.bridge.presented();
    EXPECT_EQ(f.take(), Calls({"focus"}));
    f.focus->gone();
    EXPECT_EQ(f.take(), Calls({"release"}));
    // The bridge would make a registered panel take focus here; an empty log proves that gone()
    // removed the registration.
    f.bridge.focusForPresentation();
    EXPECT_EQ(f.take(), Calls());
    // A document arriving after the panel went starts nothing.
    f.focus->documentChanged("two");
    EXPECT_EQ(f.take(), Calls());
}

} // namespace
