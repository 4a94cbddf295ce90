/*
 * Runs the call mute controller against applications that exist in memory. A test builds a tree of
 * windows, tabs and buttons, scripts what a posted key does to the labels, calls currentReport or
 * toggle, and compares the whole report. The controller touches its surroundings through the
 * callbacks and shared objects given by the fixture, so the tests can count posted keys, tree
 * reads and time slept. Time moves when the controller sleeps, and that is also when delayed label
 * changes take effect.
 */
#include "CallsFeature/AccessibilityCallMuteController.hpp"

#include "CallsFeature/InMemoryAccessibilityTree.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

using Role = AccessibilityRole;
using NodeId = InMemoryAccessibilityTree::NodeId;
using Controller = AccessibilityCallMuteController;

const CallMuteDeviceState mutedState{CallMuteDeviceState::Muted{}};
const CallMuteDeviceState readyState{CallMuteDeviceState::Ready{}};
CallMuteDeviceState failedState(std::string reason) {
    return {CallMuteDeviceState::Failed{std::move(reason)}};
}
// A device the controller can act on carries a mute method; the tests pair this form with the
// ready and muted states.
CallMuteDeviceReport controllable(std::string id, std::string name, CallMuteDeviceState state) {
    return {std::move(id), std::move(name), CallMuteMethod::applicationMute, std::move(state)};
}
// Without a method the device is listed to explain a problem; the tests pair this form with failed
// and unsupported states.
CallMuteDeviceReport uncontrollable(std::string id, std::string name, CallMuteDeviceState state) {
    return {std::move(id), std::move(name), std::nullopt, std::move(state)};
}

// The labels name what a press would do, not the present state: "Turn off microphone" is shown
// while the microphone is on, so it reads as ready, and "Turn on microphone" reads as muted.
const std::string meetOn = "Turn off microphone";
const std::string meetOff = "Turn on microphone";

// Other applications in memory; the calls react to the posted keys as the test
// scripts them, while the controller's waits move a fake clock.
class ControllerTest : public ::testing::Test {
protected:
    // Shared with the controller, so whatever a test changes here is what the controller reads on
    // its next look.
    std::shared_ptr<InMemoryAccessibilityTree> tree = std::make_shared<InMemoryAccessibilityTree>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    bool accessibilityEnabled = true;
    // The answer postShortcut gives. When false the key is still recorded in posted, but onKey
    // does not run, so the application never reacts.
    bool delivers = true;
    std::vector<std::pair<std::int32_t, KeyboardShortcutDescriptor>> posted;
    std::function<void()> onKey;
    // Changes still to come, each with the absolute time at which it falls due.
    std::vector<std::pair<MonotonicTime, std::function<void()>>> scheduled;
    std::chrono::nanoseconds slept{0};
    // Declared after the tree and the clock because members are initialised in declaration order,
    // and both must hold their objects before they are handed over here. The lambdas capture the
    // fixture, so a test can change accessibilityEnabled, delivers and onKey after construction.
    Controller controller{{
        .tree = tree,
        .isAccessibilityEnabled = [this] { return accessibilityEnabled; },
        .postShortcut =
            [this](std::int32_t processIdentifier, const KeyboardShortcutDescriptor& shortcut) {
                posted.emplace_back(processIdentifier, shortcut);
                if (delivers && onKey) {
                    onKey();
                }
                return delivers;
            },
        .clock = clock,
        .sleep =
            [this](std::chrono::nanoseconds interval) {
                // The clock moves before the due changes run, so a change due exactly at the end
                // of this interval is visible to the controller when it wakes.
                clock->advance(interval);
                slept += interval;
                runDueChanges();
            },
    }};

    // The application changes its tree `delay` after now.
    void after(std::chrono::nanoseconds delay, std::function<void()> change) {
        // The due time is fixed when after is called. Called from onKey, the delay therefore
        // counts from the key and not from the start of the test.
        scheduled.emplace_back(clock->monotonicNow() + delay, std::move(change));
    }
    void runDueChanges() {
        for (auto due = scheduled.begin(); due != scheduled.end();) {
            if (due->first <= clock->monotonicNow()) {
                // Taken out of the list before it is called, so a change runs once and a later
                // sleep does not repeat it.
                auto change = std::move(due->second);
                due = scheduled.erase(due);
                change();
            } else {
                ++due;
            }
        }
    }

    // Slack in a huddle: window > call panel > leave and microphone buttons.
    NodeId addSlackHuddle(std::int32_t processIdentifier, const std::string& microphoneLabel) {
        // The microphone button is returned so that a test can relabel it; the leave button beside
        // it is what marks the window as a huddle.
        const auto app = tree->addApplication("Slack", processIdentifier);
        const auto panel = tree->add(tree->add(app, Role::window, "Huddle"), Role::other, "call");
        (void)tree->add(panel, Role::button, "Leave huddle");
        return tree->add(panel, Role::button, microphoneLabel);
    }

    struct Browser {
        NodeId app;
        NodeId tabList;
        NodeId page;
    };
    // The tab list and the page are siblings under one window. The browser has a single page node,
    // so a button added to it is found whichever tab is selected.
    Browser addBrowser(const std::string& name, std::int32_t processIdentifier) {
        const auto app = tree->addApplication(name, processIdentifier);
        const auto window = tree->add(app, Role::window, name);
        return {app, tree->add(window, Role::other, "tabs"), tree->add(window, Role::other, "page")};
    }
    // Tabs are listed in walk order, the last added first.
    NodeId addTab(const Browser& browser, const std::string& title, bool selected) {
        // Filled in as a whole node because the selection has to be set along with the role and
        // the title.
        InMemoryAccessibilityTree::Node tab;
        tab.role = Role::tab;
        tab.labels[0] = title;
        tab.isSelected = selected;
        return tree->add(browser.tabList, tab);
    }
    // Ctrl+D flips the Meet button's label at once.
    void meetFlipsOnKey(NodeId button) {
        onKey = [this, button] {
            // The label is read at each key, so repeated keys go back and forth: on, off, on.
            auto& name = tree->node(button).labels[0];
            name = name == meetOn ? meetOff : meetOn;
        };
    }
};

} // namespace

// The flag needs at least one muted device and no ready one. Failed devices do not count: muted
// with failed gives true, while failed alone gives false because nothing is muted.
TEST(AccessibilityCallMuteControllerReportTests, AssemblesDevicesAndTheMutedFlag) {
    const CallMuteControlResult muted{"a", "A", mutedState};
    const CallMuteControlResult ready{"b", "B", readyState};
    const CallMuteControlResult failed{"c", "C", failedState("no")};
    struct Case {
        const char* name;
        std::vector<CallMuteControlResult> results;
        bool isMuted;
    };
    for (const auto& testCase : std::vector<Case>{{"none", {}, false},
                                                  {"one muted", {muted}, true},
                                                  {"muted and failed", {muted, failed}, true},
                                                  {"ready and muted", {ready, muted}, false},
                                                  {"only failed", {failed}, false}}) {
        const auto report = Controller::report(testCase.results);
        EXPECT_EQ(report.isMuted, testCase.isMuted) << testCase.name;
        // Stops here on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(report.devices.size(), testCase.results.size());
        for (std::size_t index = 0; index < report.devices.size(); ++index) {
            const auto& device = report.devices[index];
            EXPECT_EQ(device.id, testCase.results[index].id);
            // The method is derived from the state: a failed result loses it, a muted or ready one
            // has it.
            EXPECT_EQ(device.method.has_value(), !device.state.isFailed()) << testCase.name;
        }
    }
}

TEST_F(ControllerTest, WithoutTheDesktopsAccessibilityNothingIsInspected) {
    (void)addSlackHuddle(41, "Mute");
    // One entry stands for Slack and Google Meet together and carries the instruction to the user
    // as its reason.
    const CallMuteReport permission{
        false,
        {uncontrollable("accessibility-permission", "Slack and Google Meet",
                        {CallMuteDeviceState::Unsupported{"Turn on the desktop's accessibility support, restart Slack "
                                                          "and the browser, then use the shortcut again."}})}};
    // Each pass breaks one condition alone. First the setting is off with the tree reachable, then
    // the setting is on with the tree unreachable; both must give the same report.
    for (const bool switchedOff : {true, false}) {
        accessibilityEnabled = !switchedOff;
        tree->setReachable(switchedOff);
        EXPECT_EQ(controller.currentReport(), permission);
        EXPECT_EQ(controller.toggle(), permission);
    }
    EXPECT_TRUE(posted.empty());
    // The huddle added above is there to be found, so a count of zero shows that the check comes
    // before the search.
    EXPECT_EQ(tree->roleReads(), 0U);
}

// Neither a Mute button without a leave button nor a browser without a Meet tab counts as a call,
// and toggle must not send a key to such applications.
TEST_F(ControllerTest, NoCallGivesAnEmptyReport) {
    EXPECT_EQ(controller.toggle(), CallMuteReport::empty());
    const auto slack = tree->addApplication("Slack", 41);
    (void)tree->add(tree->add(slack, Role::window, "Slack"), Role::button, "Mute");
    const auto firefox = addBrowser("Firefox", 50);
    (void)addTab(firefox, "Inbox", true);
    EXPECT_EQ(controller.currentReport(), CallMuteReport::empty());
    EXPECT_EQ(controller.toggle(), CallMuteReport::empty());
    EXPECT_TRUE(posted.empty());
}

TEST_F(ControllerTest, ASlackToggleConfirmedByTheLabelIsMuted) {
    const auto microphone = addSlackHuddle(41, "Mute");
    // The label changes 300ms after the key, so the controller has to wait and look again instead
    // of trusting the first reading.
    onKey = [&] { after(300ms, [&] { tree->setName(microphone, "Unmute"); }); };
    EXPECT_EQ(controller.currentReport(),
              (CallMuteReport{false, {controllable("slack-huddle", "Slack Huddle", readyState)}}));
    EXPECT_EQ(controller.toggle(), (CallMuteReport{true, {controllable("slack-huddle", "Slack Huddle", mutedState)}}));
    // One key in all: currentReport, called before toggle, looked without pressing.
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].first, 41);
    EXPECT_EQ(posted[0].second, Controller::slackShortcut);
    // The waits add up to exactly 300ms, so the controller stops at the first look that sees the
    // new label and does not sit out its time limit.
    EXPECT_EQ(slept, 300ms);
}

// With no onKey the label stays at "Mute". The key was delivered, yet the result is a failure,
// because success is taken from the label and not from the delivery.
TEST_F(ControllerTest, ASlackCallThatNeverConfirmsOrCannotBeReachedFails) {
    (void)addSlackHuddle(41, "Mute");
    const auto unconfirmed = controller.toggle();
    EXPECT_EQ(unconfirmed, (CallMuteReport{false,
                                           {uncontrollable("slack-huddle", "Slack Huddle",
                                                           failedState("The call did not confirm the "
                                                                       "microphone change."))}}));
    // The controller gives up after two seconds; the margin allows for the last polling step to
    // run slightly over.
    EXPECT_GE(slept, 2s);
    EXPECT_LT(slept, 2s + 100ms);

    // Now the key itself is refused, which must give a different reason from the missing
    // confirmation above.
    delivers = false;
    EXPECT_EQ(controller.toggle(),
              (CallMuteReport{false,
                              {uncontrollable("slack-huddle", "Slack Huddle",
                                              failedState("Could not send Slack's mute shortcut."))}}));
}

// The walk lists the last added tab first, so abc-defg-hij becomes number 0 and def-ghij-klm
// number 1. Both share one button: the first key turns it to muted, the second back to ready,
// which explains the two different states and the false flag.
TEST_F(ControllerTest, TwoBackgroundMeetTabsAreEachBroughtForwardAndTheSelectedPageComesBack) {
    const auto firefox = addBrowser("Firefox", 50);
    (void)addTab(firefox, "Meet - def-ghij-klm", false);
    (void)addTab(firefox, "Meet - abc-defg-hij", false);
    const auto inbox = addTab(firefox, "Inbox", true);
    meetFlipsOnKey(tree->add(firefox.page, Role::button, meetOn));

    const auto report = controller.toggle();
    EXPECT_EQ(report, (CallMuteReport{false,
                                      {controllable("firefox-google-meet-0", "Google Meet (Firefox)", mutedState),
                                       controllable("firefox-google-meet-1", "Google Meet (Firefox)", readyState)}}));
    EXPECT_EQ(posted.size(), 2U);
    EXPECT_EQ(posted[0], std::make_pair(50, Controller::meetShortcut));
    EXPECT_TRUE(tree->node(inbox).isSelected);
    // One press for each Meet tab and one to select the inbox again.
    EXPECT_EQ(tree->presses(), 3U);
    // Bringing a tab forward costs 120ms and confirming the key 50ms, for two tabs 340ms in all.
    // The press that restores the inbox adds no wait.
    EXPECT_EQ(slept, 2 * (120ms + 50ms));
}

TEST_F(ControllerTest, AMeetTabThatRefusesToComeForwardFailsOnItsOwn) {
    const auto firefox = addBrowser("Firefox", 50);
    const auto stubborn = addTab(firefox, "Meet - abc-defg-hij", false);
    // The tab exists and is recognised, but pressing it does not select it.
    tree->node(stubborn).refusesPress = true;
    (void)addTab(firefox, "Inbox", true);
    EXPECT_EQ(controller.toggle(),
              (CallMuteReport{false,
                              {uncontrollable("firefox-google-meet-0", "Google Meet (Firefox)",
                                              failedState("The Meet tab could not be selected temporarily."))}}));
    // postShortcut names a process and not a tab, so no key may go out while the inbox is still
    // the selected tab.
    EXPECT_TRUE(posted.empty());
}

// The id tells which path ran: the full search numbers the tabs it toggles, giving "-0", while the
// cached control is reported without a number.
TEST_F(ControllerTest, ASecondToggleOnTheSameSelectedTabUsesTheCachedControl) {
    const auto firefox = addBrowser("Firefox", 50);
    (void)addTab(firefox, "Meet - abc-defg-hij", true);
    meetFlipsOnKey(tree->add(firefox.page, Role::button, meetOn));
    EXPECT_EQ(controller.toggle().devices.at(0).id, "firefox-google-meet-0");

    const auto readsBefore = tree->roleReads();
    // The second key flips the label back to "Turn off microphone", so the cached control has to
    // be read afresh to give ready.
    EXPECT_EQ(controller.toggle(),
              (CallMuteReport{false, {controllable("firefox-google-meet", "Google Meet (Firefox)", readyState)}}));
    EXPECT_EQ(tree->roleReads(), readsBefore) << "no walk over the browser";
}

// A control remembered from process 50 must not answer for process 51. The new button has the
// opposite label, so a muted result can come only from the new process.
TEST_F(ControllerTest, ARestartedBrowserIsLookedUpAfresh) {
    const auto first = addBrowser("Firefox", 50);
    (void)addTab(first, "Meet - abc-defg-hij", true);
    (void)tree->add(first.page, Role::button, meetOn);
    EXPECT_EQ(controller.currentReport().devices.at(0).state, readyState);

    tree->removeApplication(first.app);
    const auto second = addBrowser("Firefox", 51);
    (void)addTab(second, "Meet - abc-defg-hij", true);
    (void)tree->add(second.page, Role::button, meetOff);
    EXPECT_EQ(controller.currentReport(),
              (CallMuteReport{true, {controllable("firefox-google-meet", "Google Meet (Firefox)", mutedState)}}));
}

// Without a tab there is nothing to select and nothing to number, so even toggle reports the plain
// id.
TEST_F(ControllerTest, AMeetWindowWithoutTabsIsFoundByItsTitleAndNotCached) {
    const auto app = tree->addApplication("Chromium", 60);
    const auto window = tree->add(app, Role::window, "Meet - abc-defg-hij - Chromium");
    meetFlipsOnKey(tree->add(window, Role::button, meetOn));
    EXPECT_EQ(controller.toggle(),
              (CallMuteReport{true, {controllable("chromium-google-meet", "Google Meet (Chromium)", mutedState)}}));

    const auto readsBefore = tree->roleReads();
    EXPECT_EQ(controller.currentReport().devices.at(0).state, mutedState);
    EXPECT_GT(tree->roleReads(), readsBefore) << "without a tab the full path runs again";
}

// Some pages replace the button instead of renaming it. Confirmation must then search under the
// old button's parent, or a successful change would be reported as failed.
TEST_F(ControllerTest, AControlReplacedAfterTheKeyIsFoundAgainUnderItsParent) {
    const auto firefox = addBrowser("Firefox", 50);
    (void)addTab(firefox, "Google Meet", true);
    const auto toolbar = tree->add(firefox.page, Role::other, "toolbar");
    const auto original = tree->add(toolbar, Role::button, meetOn);
    onKey = [&] {
        // The old element stays in the tree, but an empty label gives no state to read.
        tree->setName(original, "");
        (void)tree->add(toolbar, Role::button, meetOff);
    };
    EXPECT_EQ(controller.toggle(),
              (CallMuteReport{true, {controllable("firefox-google-meet-0", "Google Meet (Firefox)", mutedState)}}));
    // The replacement is found at the first look after the key; the selected tab needs no wait for
    // coming forward.
    EXPECT_EQ(slept, 50ms);
}

TEST_F(ControllerTest, SlackAndEachBrowserAreReportedInOrder) {
    (void)addSlackHuddle(41, "Unmute");
    // Chrome is added before Firefox but expected after it, so the order of the report does not
    // follow the order in the tree.
    for (const auto& [name, pid] : std::vector<std::pair<std::string, int>>{{"Google Chrome", 70}, {"Firefox", 50}}) {
        const auto browser = addBrowser(name, pid);
        (void)addTab(browser, "Meet - abc-defg-hij", true);
        (void)tree->add(browser.page, Role::button, meetOff);
    }
    const auto report = controller.currentReport();
    std::vector<std::string> ids;
    for (const auto& device : report.devices) {
        ids.push_back(device.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"slack-huddle", "firefox-google-meet", "chrome-google-meet"}));
    EXPECT_TRUE(report.isMuted);
}
