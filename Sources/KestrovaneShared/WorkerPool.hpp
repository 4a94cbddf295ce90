#pragma once

#include "KestrovaneShared/OnceCallable.hpp"

#include <condition_variable>
#include <cstddef>
#include <deque>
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

// A fixed set of threads draining one queue. The destructor finishes the jobs
// already queued, then joins.
class ThreadWorkerPool final : public WorkerPool {
public:
    explicit ThreadWorkerPool(std::size_t threadCount = defaultThreadCount());
    ~ThreadWorkerPool() override;
    ThreadWorkerPool(const ThreadWorkerPool&) = delete;
    ThreadWorkerPool& operator=(const ThreadWorkerPool&) = delete;

    void submit(Job job) override;

    static std::size_t defaultThreadCount();

private:
    void drain();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace kestrovane
