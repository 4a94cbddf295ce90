/*
 * Checks what the HUD says about a call mute report and when a message may appear. The
 * presentation tests turn device states into title, text, symbol, duration and sound. The gate
 * tests follow the launcher through visible, hiding and hidden: messages pass when it is hidden,
 * are dropped while it is visible, and are held while it hides.
 */
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentationGate.hpp"

#include "CallsFeature/CallMuteReport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using HUDKind = KestrovaneHUDPresentation::Kind;

namespace {

// The same name fills the first two fields, and a control method is set so that the device's state
// alone decides the outcome.
CallMuteDeviceReport device(std::string name, CallMuteDeviceState state) {
    return {name, name, CallMuteMethod::applicationMute, std::move(state)};
}

const CallMuteDeviceState ready{CallMuteDeviceState::Ready{}};
const CallMuteDeviceState muted{CallMuteDeviceState::Muted{}};
CallMuteDeviceState failed(std::string reason) {
    return {CallMuteDeviceState::Failed{std::move(reason)}};
}
CallMuteDeviceState unsupported(std::string reason) {
    return {CallMuteDeviceState::Unsupported{std::move(reason)}};
}

// All fields but the title are the same, so comparing two messages in the gate tests tells which
// one came through.
KestrovaneHUDPresentation hudMessage(std::string title) {
    return {std::move(title), "subtitle", "detail", std::nullopt, std::nullopt, HUDKind::neutral, 1.0, std::nullopt};
}

} // namespace

TEST(KestrovaneHUDPresentationTests, CallMuteMessagesFollowTheReportsStatus) {
    struct Case {
        const char* name;
        CallMuteReport report;
        KestrovaneHUDPresentation expected;
    };
    const std::string warning = "exclamationmark.triangle.fill";
    // One device gives its own name as title, several give a count such as "2 calls". Confirmed
    // changes last 1.8 seconds and have a sound; warnings last 3 or 4 seconds and have none. A
    // muted and a failed device together make a partial mute, but in the "failed" row one failure
    // outweighs two ready devices and supplies the detail.
    const std::vector<Case> cases = {
        {"ready",
         {false, {device("Slack", ready)}},
         {"Slack", "Microphone on", "The call confirmed the change", std::nullopt, "mic.fill", HUDKind::neutral, 1.8,
          "Pop"}},
        {"muted",
         {true, {device("Slack", muted), device("Meet", muted)}},
         {"2 calls", "Microphone muted", "The call confirmed mute", std::nullopt, "mic.slash.fill", HUDKind::neutral,
          1.8, "Bottle"}},
        {"partial without a reason",
         {true, {device("Slack", muted), device("Meet", failed(""))}},
         {"2 calls", "Partial mute", "Not every call could be controlled", std::nullopt, warning, HUDKind::warning, 4.0,
          std::nullopt}},
        {"unsupported with a reason",
         {false, {device("Access", unsupported("Allow access first"))}},
         {"Access", "Access required", "Allow access first", std::nullopt, warning, HUDKind::warning, 4.0,
          std::nullopt}},
        {"failed",
         {false, {device("A", ready), device("B", failed("Meet refused")), device("C", ready)}},
         {"3 calls", "Could not apply change", "Meet refused", std::nullopt, warning, HUDKind::warning, 4.0,
          std::nullopt}},
        {"unavailable",
         CallMuteReport::empty(),
         {"Slack and Google Meet", "No active call", "No Slack Huddle or Google Meet was found", std::nullopt, warning,
          HUDKind::warning, 3.0, std::nullopt}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(KestrovaneHUDPresentation::callMute(testCase.report), testCase.expected) << testCase.name;
    }
}

TEST(KestrovaneHUDPresentationTests, WarningsWithoutAReasonUseTheirOwnDetail) {
    // There is no control method here, so the message points to the Accessibility setting even
    // though the state is ready. The failed device below has a method but an empty reason, and
    // gets the general rejection text instead.
    const CallMuteDeviceReport uncontrolled{"Slack", "Slack", std::nullopt, ready};
    EXPECT_EQ(KestrovaneHUDPresentation::callMute({true, {uncontrolled}}).detail,
              "Enable Accessibility in the desktop's Settings");
    EXPECT_EQ(KestrovaneHUDPresentation::callMute({true, {device("Slack", failed(""))}}).detail,
              "The call rejected the change");
}

// Zero seconds and no duration must not compare equal, since a message without a duration stays
// until something removes it.
TEST(KestrovaneHUDPresentationTests, AnAbsentDurationDiffersFromZero) {
    auto withZero = hudMessage("A");
    withZero.duration = 0.0;
    auto withoutDuration = hudMessage("A");
    withoutDuration.duration.reset();
    EXPECT_NE(withZero, withoutDuration);
}

TEST(KestrovaneHUDPresentationGateTests, DropsWhileTheLauncherIsUpAndHoldsTheNewestWhileItHides) {
    KestrovaneHUDPresentationGate gate;
    EXPECT_EQ(gate.admit(hudMessage("shown")), hudMessage("shown"));

    // While the launcher is visible a message is lost, not held: "dropped" does not come back when
    // the launcher has hidden.
    gate.launcherDidBecomeVisible();
    EXPECT_EQ(gate.admit(hudMessage("dropped")), std::nullopt);
    gate.launcherWillHide();
    EXPECT_EQ(gate.launcherPhase(), KestrovaneHUDPresentationGate::LauncherPhase::hiding);
    EXPECT_EQ(gate.admit(hudMessage("first")), std::nullopt);
    EXPECT_EQ(gate.admit(hudMessage("second")), std::nullopt);
    // Just one message is kept, so "second" replaces "first". Handing it over empties the gate,
    // and a repeated call returns nothing.
    EXPECT_EQ(gate.launcherDidHide(), hudMessage("second"));
    EXPECT_EQ(gate.launcherDidHide(), std::nullopt);

    gate.launcherWillHide(); // not visible: no change
    EXPECT_EQ(gate.launcherPhase(), KestrovaneHUDPresentationGate::LauncherPhase::hidden);

    gate.launcherDidBecomeVisible();
    gate.launcherWillHide();
    EXPECT_EQ(gate.admit(hudMessage("discarded")), std::nullopt);
    // Showing the launcher again before it has finished hiding throws away the held message, so it
    // cannot turn up after a later hide.
    gate.launcherDidBecomeVisible();
    EXPECT_EQ(gate.pendingPresentation(), std::nullopt);
    gate.launcherWillHide();
    EXPECT_EQ(gate.launcherDidHide(), std::nullopt);
}
