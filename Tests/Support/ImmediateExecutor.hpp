#pragma once

#include "KestrovaneShared/Async/MainExecutor.hpp"

namespace kestrovane::test {

// Runs what is posted at once, on the posting thread, so a completion can be awaited
// from the test thread.
class ImmediateExecutor final : public MainExecutor {
public:
    void post(Task task) override { task(); }
    CancellationToken postAfter(std::chrono::nanoseconds, Task task) override {
        task();
        return {};
    }
    [[nodiscard]] bool isCurrent() const override { return true; }
};

} // namespace kestrovane::test
