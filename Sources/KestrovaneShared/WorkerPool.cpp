/*
 * Runs submitted jobs on a fixed set of threads sharing one queue, with mutex_ guarding the queue
 * and the stop flag. Jobs leave the queue in submission order but may finish in another.
 */
#include "KestrovaneShared/WorkerPool.hpp"

#include <algorithm>

namespace kestrovane {

ThreadWorkerPool::ThreadWorkerPool(std::size_t threadCount) {
    threads_.reserve(threadCount);
    for (std::size_t index = 0; index < std::max<std::size_t>(threadCount, 1); ++index) {
        threads_.emplace_back([this] { drain(); });
    }
}

ThreadWorkerPool::~ThreadWorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        thread.join();
    }
}

void ThreadWorkerPool::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::size_t ThreadWorkerPool::defaultThreadCount() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
}

void ThreadWorkerPool::drain() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // An empty queue here means stopping_ is set, so a worker exits only once nothing is
            // queued.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so other workers proceed and a job may itself submit.
        job();
    }
}

} // namespace kestrovane
