#pragma once

#include "Platform/Activation/ApplicationActivationCoordinator.hpp"
#include "Support/Qt/QtGuiTest.hpp"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kestrovane::test {

// What the tests of a window controller (Settings, onboarding, shortcut setup) share:
// an activation coordinator whose activations and raises are written to `events`,
// and whose steps for later turns of the main loop wait in `scheduled` until
// `runScheduled` runs them.
class WindowControllerTest : public QtGuiTest {
protected:
    // Runs the waiting steps in order, and those they schedule.
    void runScheduled();

    std::deque<std::function<void()>> scheduled;
    std::vector<std::string> events;
    ApplicationActivationCoordinator coordinator{
        ApplicationActivationClient{[] { return ApplicationActivationPolicy::accessory; },
                                    [](ApplicationActivationPolicy) {}, [this] { events.push_back("activate"); }},
        ApplicationWindowPresentationClient{
            [](const QWindow&) { return false; },
            [this](std::function<void()> step) { scheduled.push_back(std::move(step)); },
            [this](QWindow&) { events.push_back("front"); }}};
};

} // namespace kestrovane::test
