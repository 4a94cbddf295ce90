/*
 * Checks how the model handles a toggle, a refresh and a cancellation that overlap. The scripted
 * platform stores each request's completion until the test answers it, so a test can put other
 * calls between request and answer. Answers go through the manual executor, and the feedback
 * client records what the model announces and which reports it accepts.
 */
#include "CallsFeature/CallMuteModel.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <deque>

using namespace kestrovane;

namespace {

// The operation's name becomes the device name, so a received report shows which request it
// answers.
CallMuteReport reportNamed(const std::string& name) {
    return {true, {{name, name, CallMuteMethod::applicationMute, {CallMuteDeviceState::Muted{}}}}};
}

// A platform whose answers arrive on the manual executor when the test says so.
struct ScriptedPlatform {
    explicit ScriptedPlatform(ManualExecutor& main) : main(main) {}

    ManualExecutor& main;
    // Requests waiting for an answer, oldest first.
    std::deque<std::pair<std::string, CallMuteClient::Completion>> pending;
    std::vector<std::string> announced;
    std::vector<std::string> received;

    CallMuteClient client() {
        // Builds an operation that merely queues its completion; nothing is answered until
        // answerOldest.
        const auto operation = [this](std::string name) {
            return [this, name](CallMuteClient::Completion completion) {
                pending.emplace_back(name, std::move(completion));
            };
        };
        return {operation("current"), operation("toggle")};
    }
    CallMuteFeedbackClient feedback() {
        // Reads the first device, so reports passed through this platform need at least one.
        return {[this] { announced.push_back("began"); },
                [this](const CallMuteReport& report) { received.push_back(report.devices.front().name); }};
    }
    // Answers the oldest request with a report named after it, through the main executor.
    void answerOldest() {
        auto [name, completion] = std::move(pending.front());
        pending.pop_front();
        main.post([completion = std::move(completion), name]() mutable { completion(reportNamed(name)); });
        main.runUntilIdle();
    }
};

struct ModelFixture : ::testing::Test {
    // The order matters: the executor needs the clock, the platform the executor, and the model
    // the platform's clients.
    FakeClock clock;
    ManualExecutor main{clock};
    ScriptedPlatform platform{main};
    CallMuteModel model{platform.client(), platform.feedback()};
};

} // namespace

// A second key sent while the first is under way would undo it, so the model passes on one request
// and announces it once.
TEST_F(ModelFixture, ASecondToggleWhileTheFirstRunsIsIgnored) {
    model.toggle();
    model.toggle();
    EXPECT_TRUE(model.isBusy());
    ASSERT_EQ(platform.pending.size(), 1U);
    platform.answerOldest();
    EXPECT_EQ(platform.announced.size(), 1U);
    EXPECT_EQ(platform.received, std::vector<std::string>{"toggle"});
    EXPECT_FALSE(model.isBusy());
    EXPECT_EQ(model.report(), reportNamed("toggle"));
}

// The newer request wins. The toggle's answer arrives first but is dropped, and the model stays
// busy until the refresh is answered.
TEST_F(ModelFixture, ARefreshDuringAToggleDropsTheTogglesReport) {
    model.toggle();
    model.refresh();
    platform.answerOldest();
    EXPECT_TRUE(platform.received.empty());
    EXPECT_TRUE(model.isBusy());
    platform.answerOldest();
    EXPECT_EQ(platform.received, std::vector<std::string>{"current"});
    EXPECT_EQ(platform.announced.size(), 1U) << "a refresh is not announced";
    EXPECT_FALSE(model.isBusy());
}

// The platform's request cannot be called back, so the model stops waiting and ignores the answer
// when it comes. That late answer causes no third notification.
TEST_F(ModelFixture, CancellingStopsWaitingAtOnceAndDropsTheLateReport) {
    int notifications = 0;
    const auto connection = model.changed().connect([&] { ++notifications; });
    model.toggle();
    model.cancelOperation();
    EXPECT_FALSE(model.isBusy());
    platform.answerOldest();
    EXPECT_TRUE(platform.received.empty());
    EXPECT_EQ(model.report(), CallMuteReport::empty());
    EXPECT_EQ(notifications, 2) << "busy on, busy off";
    // A toggle is accepted again once cancelled.
    model.toggle();
    EXPECT_EQ(platform.pending.size(), 1U);
}

// The observer connects after the first answer, so the first report's own change is not counted.
// The second, equal report still reaches the feedback client.
TEST_F(ModelFixture, AnEqualReportNotifiesNoObserver) {
    model.refresh();
    platform.answerOldest();
    int notifications = 0;
    const auto connection = model.changed().connect([&] { ++notifications; });
    model.refresh();
    platform.answerOldest();
    EXPECT_EQ(notifications, 2) << "only the busy flag turned on and off";
    EXPECT_EQ(platform.received.size(), 2U);
}

TEST(CallMuteModelTests, TheUnavailableClientAnswersTheEmptyReport) {
    std::vector<CallMuteReport> received;
    CallMuteModel model(CallMuteClient::unavailable(),
                        {[] {}, [&](const auto& report) { received.push_back(report); }});
    // This client answers within the call, so no executor has to run before the result is checked.
    model.toggle();
    EXPECT_EQ(received, std::vector<CallMuteReport>{CallMuteReport::empty()});
    EXPECT_FALSE(model.isBusy());
}
