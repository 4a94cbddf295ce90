/*
 * Pins down how calls are recognised in an accessibility tree. Labels are first normalised, then
 * compared with known phrases to tell a microphone's state, a leave button or a Meet title, and
 * the searches apply these tests while walking down from an application. Slack is found through
 * its leave button and that button's ancestors, Meet through its tabs or a plain walk. The walks
 * visit the last child first, and several tests arrange their nodes around that order.
 */
#include "CallsFeature/CallControlDiscovery.hpp"

#include "CallsFeature/InMemoryAccessibilityTree.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

using Role = AccessibilityRole;
using State = std::optional<CallMicrophoneState>;
constexpr State muted = CallMicrophoneState::muted;
constexpr State unmuted = CallMicrophoneState::unmuted;

} // namespace

// Later tests rely on both steps: normalising removes differences in case, accents, spacing and
// symbols, and the phrase test then compares words.
TEST(CallControlDiscoveryTests, NormalisesLabelsAndMatchesWholePhrases) {
    struct Case {
        const char* text;
        const char* normalized;
    };
    // In the first row the brackets, the command sign and the plus go, and the gaps they leave
    // shrink to one space, but the letter D stays as a word. Dots, slashes and hyphens survive, so
    // a Meet address remains recognisable.
    for (const auto& [text, normalized] : std::vector<Case>{
             {"Turn off microphone (⌘ + D)", "turn off microphone d"},
             {"Activar micrófono", "activar microfono"},
             {"  Leave\tHUDDLE!  ", "leave huddle"},
             {"meet.google.com/abc-defg-hij", "meet.google.com/abc-defg-hij"},
             {"⌘", ""},
         }) {
        EXPECT_EQ(CallControlDiscovery::normalizedLabel(text), normalized) << text;
    }
    struct PhraseCase {
        const char* phrase;
        const char* text;
        bool contained;
    };
    // The phrase must begin and end at word boundaries. Without that rule "unmute" would contain
    // "mute" and the state would be read the wrong way round.
    for (const auto& [phrase, text, contained] : std::vector<PhraseCase>{
             {"mute", "mute", true},
             {"mute", "mute microphone", true},
             {"microphone", "mute microphone", true},
             {"leave huddle", "click to leave huddle now", true},
             {"mute", "unmute", false},
             {"mute", "muted microphone", false},
             {"huddle", "huddles", false},
         }) {
        EXPECT_EQ(CallControlDiscovery::containsWholePhrase(phrase, text), contained) << phrase << " in " << text;
    }
}

TEST(CallControlDiscoveryTests, ReadsTheMicrophoneStateFromEachSurfacesLabels) {
    struct Case {
        std::vector<std::string> labels;
        State meet;
        State slack;
    };
    // Meet wants the whole label to match, Slack accepts a phrase within it. The shortcut hint
    // leaves "turn off microphone d", which therefore fails for Meet and passes for Slack. A label
    // names the action, so "Unmute" means muted.
    const std::vector<Case> cases = {
        {{"Turn off microphone"}, unmuted, unmuted},
        {{"Turn off microphone (⌘ + D)"}, std::nullopt, unmuted}, // Slack's whole-word test still finds it
        {{"Turn on microphone"}, muted, muted},
        {{"Unmute"}, std::nullopt, muted},
        {{"Mute"}, std::nullopt, unmuted},
        {{"Mute huddle"}, std::nullopt, std::nullopt},
        {{"Mute microphone"}, std::nullopt, unmuted},
        {{"Activar micrófono"}, muted, muted},
        {{"Apagar micrófono"}, unmuted, std::nullopt},
        {{"", "Mute", "Unmute"}, std::nullopt, muted}, // the muted phrases win
        {{"⌘", "Something else"}, std::nullopt, std::nullopt},
    };
    for (const auto& testCase : cases) {
        // The last label serves as the message, so each row needs at least one label.
        EXPECT_EQ(CallControlDiscovery::meetMicrophoneState(testCase.labels), testCase.meet) << testCase.labels.back();
        EXPECT_EQ(CallControlDiscovery::slackMicrophoneState(testCase.labels), testCase.slack)
            << testCase.labels.back();
    }
}

// The word "Meet" alone is too weak, and "Meeting" does not count as it; a code, the product name
// or the address has to be there.
TEST(CallControlDiscoveryTests, RecognisesMeetTitles) {
    struct Case {
        const char* title;
        bool isMeet;
    };
    for (const auto& [title, isMeet] : std::vector<Case>{{"Meet - abc-defg-hij", true},
                                                         {"Meeting notes", false},
                                                         {"Weekly sync - Google Meet", true},
                                                         {"https://meet.google.com/abc-defg-hij", true},
                                                         {"Meet", false}}) {
        // isMeetLabel is given normalised text, so the raw title goes through normalizedLabel
        // first.
        EXPECT_EQ(CallControlDiscovery::isMeetLabel(CallControlDiscovery::normalizedLabel(title)), isMeet) << title;
    }
}

// The search climbs at most six levels from the leave button and never above its window, so a Mute
// button elsewhere in the application is not mistaken for the huddle's.
TEST(CallControlDiscoveryTests, SearchesTheLeaveButtonsNearestAncestorsUpToItsWindow) {
    // window > panel (depth 1) > ... > leave button at depth `depth`; the microphone
    // button hangs under the ancestor `micLevels` above the leave button.
    struct Case {
        const char* name;
        int depth;
        int micLevelsUp;
        bool found;
    };
    const std::vector<Case> cases = {
        {"sibling", 3, 1, true},
        {"sixth ancestor", 8, 6, true},
        {"seventh ancestor", 9, 7, false},
        {"beyond the window", 2, 3, false},
        {"in the window itself", 3, 3, true},
    };
    for (const auto& testCase : cases) {
        InMemoryAccessibilityTree tree;
        const auto app = tree.addApplication("Slack", 1);
        // The path from the application down to the leave button's parent: index 0 is the
        // application and index 1 the window.
        std::vector<InMemoryAccessibilityTree::NodeId> chain{app, tree.add(app, Role::window, "Huddle")};
        // Adds depth - 1 groups, so the chain ends with depth + 1 entries; depth 3 gives
        // application, window and two groups.
        for (int level = 1; level < testCase.depth; ++level) {
            chain.push_back(tree.add(chain.back(), Role::other, "group"));
        }
        const auto leave = tree.add(chain.back(), Role::button, "Leave huddle");
        // Counts back from the end, so 1 is the leave button's own parent. Depth 8 with 6 levels
        // gives index 9 - 6 = 3, a group that is still searched; depth 2 with 3 levels gives index
        // 0, the application, which lies beyond the window.
        const auto micParent = chain.at(chain.size() - static_cast<std::size_t>(testCase.micLevelsUp));
        const auto mic = tree.add(micParent, Role::button, "Mute");
        CallControlDiscovery discovery(tree);
        // The leave button is found in every row, so a missing control is due to the search for
        // the microphone.
        EXPECT_EQ(discovery.findHuddleLeaveButton(tree.element(app)), tree.element(leave)) << testCase.name;
        const auto control = discovery.findSlackMicrophoneControl(tree.element(app));
        ASSERT_EQ(control.has_value(), testCase.found) << testCase.name;
        if (control) {
            EXPECT_EQ(control->element, tree.element(mic));
            // The ancestor under which the button turned up is handed back too, so a replaced
            // button can be looked for there again.
            EXPECT_EQ(control->verificationRoot, tree.element(micParent));
            EXPECT_EQ(control->state, CallMicrophoneState::unmuted);
        }
    }
}

// The text "Leave huddle" on something other than a button does not mark a huddle, and without a
// huddle the Mute button is left alone.
TEST(CallControlDiscoveryTests, WithoutALeaveButtonThereIsNoSlackControl) {
    InMemoryAccessibilityTree tree;
    const auto app = tree.addApplication("Slack", 1);
    const auto window = tree.add(app, Role::window, "Slack");
    (void)tree.add(window, Role::button, "Mute");
    (void)tree.add(window, Role::other, "Leave huddle"); // not a button
    EXPECT_FALSE(CallControlDiscovery(tree).findSlackMicrophoneControl(tree.element(app)));
}

TEST(CallControlDiscoveryTests, WalksStopAtTheNodeLimit) {
    InMemoryAccessibilityTree tree;
    const auto app = tree.addApplication("Firefox", 1);
    const auto page = tree.add(app, Role::other, "page");
    // The walk takes the last child first, so the microphone, added first, is examined last.
    (void)tree.add(page, Role::button, "Turn off microphone");
    for (int index = 0; index < 20; ++index) {
        (void)tree.add(page, Role::other, "filler");
    }
    // The tree has 23 nodes: application, page, 20 fillers and the microphone. A limit of 22 ends
    // the walk just before the microphone, and 23 just reaches it, so the application itself
    // counts.
    EXPECT_FALSE(CallControlDiscovery(tree, 22).findMicrophoneControl(tree.element(app), CallMuteSurface::meet));
    EXPECT_TRUE(CallControlDiscovery(tree, 23).findMicrophoneControl(tree.element(app), CallMuteSurface::meet));
    EXPECT_EQ(CallControlDiscovery::defaultMaximumNodes, 12000);
}

TEST(CallControlDiscoveryTests, ListsMeetTabsAndTheFirstSelectedTabOfAll) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> tabs; // title, selected
        // Positions in tabs that should be listed as Meet tabs.
        std::vector<std::size_t> meetTabs;
        // The position of the selected tab among all tabs, Meet or not, because that is the page
        // to return to after a toggle.
        std::optional<std::size_t> selected;
    };
    const std::vector<Case> cases = {
        {"none selected", {{"Inbox", false}, {"Meet - abc", false}}, {1}, std::nullopt},
        {"other page selected", {{"Inbox", true}, {"Meet - abc", false}, {"Google Meet", false}}, {1, 2}, 0},
        {"meet selected", {{"Inbox", false}, {"Meet - abc", true}}, {1}, 1},
        {"two selected, the first counts", {{"Meet - abc", true}, {"Inbox", true}}, {0}, 0},
    };
    for (const auto& testCase : cases) {
        InMemoryAccessibilityTree tree;
        const auto app = tree.addApplication("Firefox", 1);
        const auto list = tree.add(app, Role::other, "tabs");
        std::vector<AccessibilityElement> tabs;
        // Added in reverse, so the walk (last child first) lists them in table order.
        for (auto tab = testCase.tabs.rbegin(); tab != testCase.tabs.rend(); ++tab) {
            InMemoryAccessibilityTree::Node node;
            node.role = Role::tab;
            node.labels[0] = tab->first;
            node.isSelected = tab->second;
            // Put at the front to undo the reversed loop, so that tabs has the same positions as
            // the table.
            tabs.insert(tabs.begin(), tree.element(tree.add(list, node)));
        }
        CallControlDiscovery discovery(tree);
        const auto found = discovery.meetTabs(tree.element(app));
        std::vector<AccessibilityElement> expectedMeet;
        for (const auto index : testCase.meetTabs) {
            expectedMeet.push_back(tabs.at(index));
        }
        EXPECT_EQ(found.tabs, expectedMeet) << testCase.name;
        // A default element stands for no selected tab.
        EXPECT_EQ(found.selectedTab, testCase.selected ? tabs.at(*testCase.selected) : AccessibilityElement{})
            << testCase.name;
    }
}
