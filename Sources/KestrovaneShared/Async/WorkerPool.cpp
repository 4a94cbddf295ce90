#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <algorithm>

namespace kestrovane {

ThreadWorkerPool::ThreadWorkerPool(std::size_t maximumThreads, std::chrono::milliseconds idleLifetime)
    : maximumThreads_(std::max<std::size_t>(maximumThreads, 1)), idleLifetime_(idleLifetime) {}

ThreadWorkerPool::~ThreadWorkerPool() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    // Threads still draining the queue leave the list as they end; the last of them
    // wakes this wait.
    wake_.wait(lock, [this] { return threads_.empty(); });
    joinEndedThreads(lock);
}

void ThreadWorkerPool::submit(Job job) {
    std::unique_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    if (jobs_.size() > idleThreads_ && threads_.size() < maximumThreads_) {
        threads_.emplace_back([this] { drain(); });
    }
    wake_.notify_one();
    joinEndedThreads(lock);
}

std::size_t ThreadWorkerPool::threadCount() {
    const std::lock_guard lock(mutex_);
    return threads_.size();
}

std::size_t ThreadWorkerPool::defaultThreadCount() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
}

void ThreadWorkerPool::drain() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idleThreads_;
        wake_.wait_for(lock, idleLifetime_, [this] { return stopping_ || !jobs_.empty(); });
        --idleThreads_;
        // Past its idle lifetime, or stopping with the queue drained.
        if (jobs_.empty()) {
            break;
        }
        {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
        }
        lock.lock();
    }
    // Ending: this thread's handle moves to the ended list, for someone else to join.
    const auto self = std::find_if(threads_.begin(), threads_.end(), [](const std::thread& thread) {
        return thread.get_id() == std::this_thread::get_id();
    });
    endedThreads_.push_back(std::move(*self));
    threads_.erase(self);
    if (threads_.empty()) {
        wake_.notify_all();
    }
}

void ThreadWorkerPool::joinEndedThreads(std::unique_lock<std::mutex>& lock) {
    if (endedThreads_.empty()) {
        return;
    }
    auto ended = std::exchange(endedThreads_, {});
    lock.unlock();
    for (auto& thread : ended) {
        thread.join();
    }
    lock.lock();
}

} // namespace kestrovane
