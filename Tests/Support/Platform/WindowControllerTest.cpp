/*
 * Takes each step off the queue before calling it, since the step may append others.
 */
#include "Support/Platform/WindowControllerTest.hpp"

#include <utility>

namespace kestrovane::test {

void WindowControllerTest::runScheduled() {
    while (!scheduled.empty()) {
        auto step = std::move(scheduled.front());
        scheduled.pop_front();
        step();
    }
}

} // namespace kestrovane::test
