/*
 * Checks that requests made through a CallMuteService client wait for the worker, reach the
 * controller in call order and answer on the main executor. The fixture swaps the worker and the
 * main executor for hand-driven ones, so a test can queue several requests and look at the state
 * before anything has run. The recording controller numbers each request and puts that label in
 * its report, which ties a received report to the request behind it.
 */
#include "Platform/Calls/CallMuteService.hpp"

#include "CallsFeature/CallMuteControlling.hpp"
#include "CallsFeature/CallMuteModel.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Records the requests in the order the queue runs them; each report names its request.
class RecordingController final : public CallMuteControlling {
public:
    CallMuteReport currentReport() override { return answer("current"); }
    CallMuteReport toggle() override { return answer("toggle"); }

    std::vector<std::string> requests;

private:
    CallMuteReport answer(const std::string& request) {
        // The argument is built before the push, so the first label ends in 1. The same label then
        // becomes the id of the report's one device, which the tests read back.
        requests.push_back(request + " " + std::to_string(requests.size() + 1));
        return {false, {{requests.back(), requests.back(), std::nullopt, {CallMuteDeviceState::Ready{}}}}};
    }
};

// Members are built in declaration order: main needs clock, and service needs controller, main and
// worker, so service has to stay below them.
struct ServiceFixture : ::testing::Test {
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool worker;
    std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>();
    std::shared_ptr<CallMuteService> service = std::make_shared<CallMuteService>(controller, main, worker);
    std::vector<std::string> received;

    void runEverything() {
        // The worker goes first because its jobs hand their reports to main; the other way round,
        // the reports would still be waiting when this returns.
        worker.runAll();
        main.runUntilIdle();
    }
};

} // namespace

TEST_F(ServiceFixture, RequestsRunOneAfterTheOtherAndAnswerOnTheMainExecutor) {
    const auto client = CallMuteService::client(service);
    const auto record = [this](CallMuteReport report) {
        EXPECT_TRUE(main.isCurrent());
        received.push_back(report.devices.at(0).id);
    };
    client.toggle(record);
    client.toggle(record);
    client.currentReport(record);
    EXPECT_TRUE(controller->requests.empty()) << "nothing runs on the caller's thread";
    runEverything();
    EXPECT_EQ(controller->requests, (std::vector<std::string>{"toggle 1", "toggle 2", "current 3"}));
    EXPECT_EQ(received, controller->requests);
}

TEST_F(ServiceFixture, ACancelledRequestStillRunsFirstAndItsReportIsDropped) {
    std::vector<std::string> shown;
    CallMuteModel model(CallMuteService::client(service),
                        {[] {}, [&](const CallMuteReport& report) { shown.push_back(report.devices.at(0).id); }});
    model.toggle();
    model.cancelOperation();
    model.toggle();
    runEverything();
    // Cancelling takes back the report, not the request: the controller sees both toggles in
    // order, while the model shows just the second.
    EXPECT_EQ(controller->requests, (std::vector<std::string>{"toggle 1", "toggle 2"}));
    EXPECT_EQ(shown, std::vector<std::string>{"toggle 2"});
}
