/*
 * Checks how a report with several devices is reduced to one overall status and one line of
 * explanation. Reports are built by hand, including ones whose muted flag does not fit their
 * devices, so that each branch of the decision is reached.
 */
#include "CallsFeature/CallMuteReport.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// One name serves as id and label. Passing false for hasMethod makes a device that cannot be
// controlled, whatever its state.
CallMuteDeviceReport device(std::string name, CallMuteDeviceState state, bool hasMethod = true) {
    return {name, name, hasMethod ? std::optional(CallMuteMethod::applicationMute) : std::nullopt, std::move(state)};
}

const CallMuteDeviceState ready{CallMuteDeviceState::Ready{}};
const CallMuteDeviceState mutedDevice{CallMuteDeviceState::Muted{}};
CallMuteDeviceState unsupported(std::string reason) {
    return {CallMuteDeviceState::Unsupported{std::move(reason)}};
}
CallMuteDeviceState failed(std::string reason) {
    return {CallMuteDeviceState::Failed{std::move(reason)}};
}

struct Case {
    const char* name;
    CallMuteReport report;
    CallMuteOverallStatus status;
};

} // namespace

TEST(CallMuteReportTests, SumsUpEveryReportToOneStatus) {
    // With the muted flag set, a muted device gives muted, or partial if another failed. Without
    // the flag a failure outweighs a ready device. Ready needs a method on some device: in "ready
    // and muted" Slack has none but Meet has one, while the next row has none at all and ends as
    // unsupported.
    const std::vector<Case> cases = {
        {"empty", CallMuteReport::empty(), CallMuteOverallStatus::unavailable},
        {"muted with a failure",
         {true, {device("Slack", mutedDevice), device("Meet", failed("x"), false)}},
         CallMuteOverallStatus::partial},
        {"all muted",
         {true, {device("Slack", mutedDevice), device("Meet", mutedDevice)}},
         CallMuteOverallStatus::muted},
        {"muted flag, none muted, one failed", {true, {device("Slack", failed("x"))}}, CallMuteOverallStatus::failed},
        {"muted flag, none muted, none failed", {true, {device("Slack", ready)}}, CallMuteOverallStatus::unsupported},
        {"not muted, one failed",
         {false, {device("Slack", ready), device("Meet", failed("x"))}},
         CallMuteOverallStatus::failed},
        {"ready and muted",
         {false, {device("Slack", ready, false), device("Meet", mutedDevice)}},
         CallMuteOverallStatus::ready},
        {"ready without any method", {false, {device("Slack", ready, false)}}, CallMuteOverallStatus::unsupported},
        {"only unsupported",
         {false, {device("Access", unsupported("no access"), false)}},
         CallMuteOverallStatus::unsupported},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(callMuteOverallStatus(testCase.report), testCase.status) << testCase.name;
    }
}

// The reason follows the order of the devices, not the kind of problem: Slack is muted and has
// none, so Meet's comes before the later unsupported one.
TEST(CallMuteReportTests, ReasonTextIsTheFirstUnsupportedOrFailedDevicesReason) {
    const CallMuteReport report{
        true,
        {device("Slack", mutedDevice), device("Meet", failed("Meet refused")), device("Other", unsupported("later"))}};
    EXPECT_EQ(report.reasonText(), "Meet refused");
    EXPECT_EQ((CallMuteReport{false, {device("Slack", ready)}}.reasonText()), std::nullopt);
    // Equal text is not enough; the kind of state counts in the comparison too.
    EXPECT_NE(failed("a"), unsupported("a"));
}
