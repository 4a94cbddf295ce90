#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrovane {

// Where blocking work runs (files, processes, HTTP, heavy ranking), off the UI thread.
class WorkerPool {
public:
    using Job = OnceCallable<void()>;

    virtual ~WorkerPool() = default;
    virtual void submit(Job job) = 0;
};

// Up to `maximumThreads` threads draining one queue. A thread starts when a job finds
// every thread busy, and ends once it has waited `idleLifetime` without a job, so a pool
// at rest holds no threads. The destructor finishes the jobs already queued, then joins.
class ThreadWorkerPool final : public WorkerPool {
public:
    static constexpr std::chrono::milliseconds defaultIdleLifetime{5000};

    explicit ThreadWorkerPool(std::size_t maximumThreads = defaultThreadCount(),
                              std::chrono::milliseconds idleLifetime = defaultIdleLifetime);
    ~ThreadWorkerPool() override;
    ThreadWorkerPool(const ThreadWorkerPool&) = delete;
    ThreadWorkerPool& operator=(const ThreadWorkerPool&) = delete;

    void submit(Job job) override;

    // The threads running now, busy or idle.
    [[nodiscard]] std::size_t threadCount();

    static std::size_t defaultThreadCount();

private:
    void drain();
    void joinEndedThreads(std::unique_lock<std::mutex>& lock);

    const std::size_t maximumThreads_;
    const std::chrono::milliseconds idleLifetime_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::size_t idleThreads_ = 0;
    bool stopping_ = false;
    std::list<std::thread> threads_;
    std::vector<std::thread> endedThreads_; // left on their own; joined by the next submit
};

} // namespace kestrovane
