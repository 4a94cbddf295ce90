#pragma once

#include "KestrovaneShared/Async/CancellableTask.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrovane {

// A clock that only moves when told to. Wall time may be set backwards, as a
// user changing the system date would.
class FakeClock final : public Clock {
public:
    FakeClock();

    [[nodiscard]] MonotonicTime monotonicNow() const override;
    [[nodiscard]] WallTime wallNow() const override;

    void advance(std::chrono::nanoseconds interval);
    void setWallTime(WallTime time);

private:
    mutable std::mutex mutex_;
    MonotonicTime monotonic_;
    WallTime wall_;
};

// The main thread in tests: posted tasks run only inside runUntilIdle() or
// advance(), delayed tasks when the fake clock reaches their due time. The thread
// that creates it is the main thread, except while it runs a ManualWorkerPool job.
class ManualExecutor final : public MainExecutor {
public:
    explicit ManualExecutor(FakeClock& clock);
    ~ManualExecutor() override;
    ManualExecutor(const ManualExecutor&) = delete;
    ManualExecutor& operator=(const ManualExecutor&) = delete;

    void post(Task task) override;
    CancellationToken postAfter(std::chrono::nanoseconds delay, Task task) override;
    [[nodiscard]] bool isCurrent() const override;

    // Runs every task that is due now, including those posted while running.
    void runUntilIdle();

    // Moves the clock forward, running each delayed task at its own due time.
    void advance(std::chrono::nanoseconds interval);

    [[nodiscard]] std::size_t pendingCount() const;

private:
    struct Scheduled {
        MonotonicTime due;
        std::uint64_t sequence;
        CancellationToken token;
        CancellableTask task;
    };

    bool runNextDue(MonotonicTime limit);

    FakeClock& clock_;
    std::thread::id owner_;
    mutable std::mutex mutex_;
    std::vector<Scheduled> scheduled_;
    std::uint64_t nextSequence_ = 0;
};

// A worker pool that runs its jobs only when the test says so, on the test's thread;
// while a job runs, that thread does not count as the main thread.
class ManualWorkerPool final : public WorkerPool {
public:
    void submit(Job job) override;

    // Runs queued jobs, including jobs they submit, until none is left.
    void runAll();
    [[nodiscard]] std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::deque<Job> jobs_;
};

} // namespace kestrovane
