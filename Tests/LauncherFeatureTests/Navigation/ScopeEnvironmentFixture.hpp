/*
 * Puts a whole scope environment under test control: time, execution, provider replies and
 * telemetry. The clock serves both the executor and telemetry, these and the fake provider feed
 * the environment, and the recorder listens to its event sink. A test starts an operation, then
 * uses an answer helper that takes the oldest parked call, replies and runs the executor until
 * idle, so the effects are visible when the helper returns.
 */
#pragma once

#include "LauncherFeature/Navigation/LauncherScopeEnvironment.hpp"
#include "NavigationTestSupport.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrovane::test {

// The whole scope graph over a fake provider, a manual main executor and a
// telemetry client that records what it is given.
struct ScopeHarness {
    // Members are built in this order and destroyed in reverse, so whatever env uses has to stay
    // above it, and what refers into env below it.
    FakeClock clock;
    ManualExecutor main{clock};
    FakeScopeProvider fake;
    std::vector<LauncherTelemetryClient::Duration> durations;
    LauncherTelemetryClient telemetry{
        [this] { return clock.monotonicNanoseconds(); },
        [this](const LauncherTelemetryClient::Duration& duration) { durations.push_back(duration); }};
    // The provider and telemetry callbacks hold addresses inside this harness, so it must not be
    // copied or moved.
    LauncherScopeEnvironment env = LauncherScopeEnvironment::make(main, clock, fake.provider(), telemetry);
    ScopeEventRecorder recorder{*env.events};
    LauncherCommandScopeSession& session = *env.session;

    const LauncherCommand storeContext = makeNavigationCommand("store", CommandAction::OpenStore{});
    const LauncherCommand scheduleContext = makeNavigationCommand("schedule", CommandAction::OpenSchedule{});
    const LauncherCommand clipboardContext =
        makeNavigationCommand("clipboard:context", CommandAction::OpenClipboardHistory{});

    static AsyncFailure failure(const std::string& message) { return AsyncFailure(message); }

    // Answers the oldest pending call of a kind and delivers the reply on the main executor.
    void answerCommands(std::optional<std::vector<LauncherCommand>> commands) {
        // Passing nullopt answers without a list, which is not the same as answering with an empty
        // one.
        auto call = takeFront(fake.commandsCalls);
        call.reply(std::move(commands));
        main.runUntilIdle();
    }
    void answerStorePage(std::vector<LauncherCommand> commands, int totalCount) {
        auto call = takeFront(fake.storePageCalls);
        // Leaves the notice at its default. A test that needs one has to reply by hand.
        call.reply(StorePage{std::move(commands), totalCount});
        main.runUntilIdle();
    }
    void answerSchedule(std::vector<LauncherCommand> commands) {
        auto call = takeFront(fake.scheduleCalls);
        call.reply(std::move(commands));
        main.runUntilIdle();
    }
    void answerRun(std::optional<ExtensionRuntimeResult> result) {
        auto call = takeFront(fake.runCalls);
        call.reply(std::move(result));
        main.runUntilIdle();
    }

    // An open store-extension scope whose reloads go through `commands`.
    void openExtensionScope(const std::string& title = "Extension",
                            std::vector<LauncherCommand> commands = makeCommands("e", 2)) {
        // The opening events are cleared afterwards, so a test sees only what its own steps cause.
        session.open(title, std::move(commands), makeStoreRequest("list"), std::nullopt, std::nullopt, {});
        recorder.clear();
    }

    template <typename Call> static Call takeFront(std::deque<Call>& calls) {
        // Calling front on an empty deque is undefined behaviour. Throwing turns a request that
        // was never made into an ordinary test failure.
        if (calls.empty()) {
            throw std::logic_error("no pending provider call");
        }
        // The entry leaves the queue before its reply runs, so a reply that triggers another
        // provider call can add to the queue freely.
        auto call = std::move(calls.front());
        calls.pop_front();
        return call;
    }
};

// gtest's base is added only here, which leaves ScopeHarness usable as a plain object.
struct ScopeEnvironmentFixture : ::testing::Test, ScopeHarness {};

} // namespace kestrovane::test
