/*
 * Tests how key intents are routed before the model sees them. The router takes an intent, a
 * snapshot of the launcher's state and a set of callbacks; it calls the callbacks that fit and
 * returns whether the key was consumed, where false leaves the key to others. The table test
 * records callback names as strings, so it checks which ones ran and in what order as well as the
 * answer. The last test puts the router behind a bridge, which passes intents to an installed
 * handler and returns its result.
 */
#include "LauncherFeature/Scene/LauncherViewKeyBridge.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyRouter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
namespace Intent = LauncherKeyIntents;
using Snapshot = LauncherViewKeyRouter::Snapshot;

namespace {

const LauncherKeyIntent down = Intent::MoveSelection{1};
const LauncherKeyIntent up = Intent::MoveSelection{-1};
// A step of 5 is still a MoveSelection, so the router must look at the step size and not only the
// intent type to leave Page Down alone.
const LauncherKeyIntent pageDown = Intent::MoveSelection{5};
const LauncherKeyIntent confirm = Intent::Confirm{};
const LauncherKeyIntent space = Intent::MediaPlayPause{};
const LauncherKeyIntent tab = Intent::MoveFocus{false};
const LauncherKeyIntent shiftTab = Intent::MoveFocus{true};

Snapshot collapsedAnswer(bool showResultsSelected, bool furtherResults) {
    return {.hasInlineResult = true,
            .isShowResultsSelected = showResultsSelected,
            .hasAdditionalSearchResults = furtherResults};
}

Snapshot timeline(int events) {
    return {.hasActiveTrackingTimelineCommand = true, .activeTrackingTimelineEventCount = events};
}

// Takes the snapshot by value and returns the edited copy, so a case can start from a common state
// and change one flag.
template <typename Edit> Snapshot with(Snapshot snapshot, Edit edit) {
    edit(snapshot);
    return snapshot;
}

} // namespace

TEST(LauncherViewKeyRouterTests, RoutesTimelineAndShowResultsKeysAndLeavesTheRestToTheModel) {
    struct Case {
        const char* name;
        LauncherKeyIntent intent;
        Snapshot snapshot;
        // The exact callbacks expected, in order. An empty list with consumed set to true means
        // the key is swallowed without effect.
        std::vector<std::string> calls;
        bool consumed;
    };
    // Down under a collapsed answer selects the button, or is swallowed if there are no further
    // results. On the selected button Down reveals even without further results, while Return
    // needs them. Up on the button must deselect it before focusing the field. The timeline takes
    // single steps only, and only when it has events. An open palette, system menu or document
    // stops these routes, but a form or account document has its own Tab handling, and the account
    // panel also takes Space.
    const std::vector<Case> cases = {
        {"Down selects the button", down, collapsedAnswer(false, true), {"select true"}, true},
        {"Down without further results is swallowed", down, collapsedAnswer(false, false), {}, true},
        {"Down on the button reveals", down, collapsedAnswer(true, false), {"reveal"}, true},
        {"Up on the button refocuses the field", up, collapsedAnswer(true, false), {"select false", "focus"}, true},
        {"Up off the button", up, collapsedAnswer(false, true), {}, false},
        {"Return on the button reveals", confirm, collapsedAnswer(true, true), {"reveal"}, true},
        {"Return on the button without results", confirm, collapsedAnswer(true, false), {}, false},
        {"Return off the button", confirm, collapsedAnswer(false, true), {}, false},
        {"Page Down under an answer", pageDown, collapsedAnswer(false, true), {}, false},
        {"document over a timeline",
         down,
         with(timeline(3), [](auto& s) { s.hasPresentedDocument = true; }),
         {},
         false},
        {"timeline Down", down, timeline(3), {"timeline 1"}, true},
        {"timeline Up", up, timeline(3), {"timeline -1"}, true},
        {"timeline Page Down", pageDown, timeline(3), {}, false},
        {"empty timeline", down, timeline(0), {}, false},
        {"palette over a timeline",
         down,
         with(timeline(3), [](auto& s) { s.isActionPaletteVisible = true; }),
         {},
         false},
        {"system menu over an answer",
         down,
         with(collapsedAnswer(false, true), [](auto& s) { s.isSystemMenuVisible = true; }),
         {},
         false},
        {"tracking answer",
         down,
         with(collapsedAnswer(false, true), [](auto& s) { s.inlineResultIsTracking = true; }),
         {},
         false},
        {"expanded answer",
         down,
         with(collapsedAnswer(true, true), [](auto& s) { s.isInlineResultsExpanded = true; }),
         {},
         false},
        {"other intent", Intent::Cancel{}, collapsedAnswer(true, true), {}, false},
        {"Tab along the arguments", tab, Snapshot{.hasInlineArguments = true}, {"field forward"}, true},
        {"Shift+Tab back to the query", shiftTab, Snapshot{.hasInlineArguments = true}, {"field backward"}, true},
        {"Tab past the last field", tab, Snapshot{.hasInlineArguments = true}, {"field forward"}, false},
        {"Tab without arguments", tab, Snapshot{}, {}, false},
        {"Tab in the open palette",
         tab,
         Snapshot{.isActionPaletteVisible = true, .hasInlineArguments = true},
         {},
         false},
        {"Tab to a form's next field",
         tab,
         Snapshot{.hasPresentedDocument = true, .hasFormDocument = true},
         {"form forward"},
         true},
        {"Shift+Tab to a form's previous field",
         shiftTab,
         Snapshot{.hasPresentedDocument = true, .hasFormDocument = true},
         {"form backward"},
         true},
        {"Tab in the palette over a form",
         tab,
         Snapshot{.hasPresentedDocument = true, .isActionPaletteVisible = true, .hasFormDocument = true},
         {},
         false},
        {"arrows in a form", down, Snapshot{.hasPresentedDocument = true, .hasFormDocument = true}, {}, false},
        {"Tab between the account panel's buttons",
         tab,
         Snapshot{.hasPresentedDocument = true, .hasAuthDocument = true},
         {"account button"},
         true},
        {"Space on the account panel's focused button",
         space,
         Snapshot{.hasPresentedDocument = true, .hasAuthDocument = true},
         {"account press"},
         true},
        {"Return stays the account panel's main button",
         confirm,
         Snapshot{.hasPresentedDocument = true, .hasAuthDocument = true},
         {},
         false},
        {"Space in the palette over the account panel",
         space,
         Snapshot{.hasPresentedDocument = true, .isActionPaletteVisible = true, .hasAuthDocument = true},
         {},
         false},
    };
    for (const auto& c : cases) {
        // Fresh for each case, since the callbacks append to it by reference and the whole list is
        // compared.
        std::vector<std::string> calls;
        const LauncherViewKeyRouter::Actions actions{
            .moveTrackingTimeline = [&](int step) { calls.push_back("timeline " + std::to_string(step)); },
            .setShowResultsSelected =
                [&](bool selected) { calls.push_back(selected ? "select true" : "select false"); },
            .revealInlineResults = [&] { calls.push_back("reveal"); },
            .focusSearch = [&] { calls.push_back("focus"); },
            // The query row has one field after the query in these cases.
            .stepInlineArgumentFocus =
                [&, c](bool backward) {
                    calls.push_back(backward ? "field backward" : "field forward");
                    // The answer depends on the row's name, so renaming that row in the table
                    // changes what this callback returns. It is compared as a string because equal
                    // literals need not share an address. The false must come back from route: the
                    // callback ran, yet the key is not consumed, and Tab can leave the row.
                    return std::string(c.name) != "Tab past the last field";
                },
            .stepFormFocus =
                [&](bool backward) {
                    calls.push_back(backward ? "form backward" : "form forward");
                    // In this table the form and account callbacks always report success, so those
                    // rows show only that the route's answer can be true.
                    return true;
                },
            .stepAuthFocus =
                [&] {
                    calls.push_back("account button");
                    return true;
                },
            .pressFocusedAuthButton =
                [&] {
                    calls.push_back("account press");
                    return true;
                },
        };
        // The actions hold references to this iteration's locals, so they must be used before the
        // loop body ends.
        EXPECT_EQ(LauncherViewKeyRouter::route(c.intent, c.snapshot, actions), c.consumed) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST(LauncherViewKeyRouterTests, ABridgeWithoutHandlerAnswersFalseAndOneWithARouterAnswersItsResult) {
    LauncherViewKeyBridge bridge;
    // With no handler installed the bridge answers false even for keys the router would consume,
    // such as Down.
    EXPECT_FALSE(bridge.handle(down));
    EXPECT_FALSE(bridge.handle(confirm));
    int selections = 0;
    bridge.installHandler([&](const LauncherKeyIntent& intent) {
        // The snapshot is rebuilt with the same values on each call, so selecting the button does
        // not carry over to the next key.
        return LauncherViewKeyRouter::route(intent, collapsedAnswer(false, true),
                                            {.moveTrackingTimeline = [](int) {},
                                             .setShowResultsSelected = [&](bool) { ++selections; },
                                             .revealInlineResults = [] {},
                                             .focusSearch = [] {},
                                             .stepInlineArgumentFocus = [](bool) { return false; },
                                             .stepFormFocus = [](bool) { return false; },
                                             .stepAuthFocus = [] { return false; },
                                             .pressFocusedAuthButton = [] { return false; }});
    });
    EXPECT_TRUE(bridge.handle(down));
    // Up with the button not selected is left alone, so it returns false and the count below stays
    // at the 1 added by Down.
    EXPECT_FALSE(bridge.handle(up));
    EXPECT_EQ(selections, 1);
}
