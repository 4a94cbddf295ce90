/*
 * Runs queued jobs in order by keeping at most one drain on the pool, which takes jobs until the
 * queue is empty.
 */
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"

#include "KestrovaneShared/Async/WorkerPool.hpp"

#include <deque>
#include <mutex>

namespace kestrovane {

struct SerialWorkQueue::State {
    explicit State(WorkerPool& pool) : pool(pool) {}

    WorkerPool& pool;
    std::mutex mutex;
    std::deque<Job> jobs;
    bool draining = false;

    // Runs jobs until none is left; only one drain is ever submitted at a time.
    static void drain(const std::shared_ptr<State>& state) {
        while (true) {
            Job job;
            {
                std::lock_guard lock(state->mutex);
                if (state->jobs.empty()) {
                    // Cleared under the same lock as the empty check, so a concurrent submit()
                    // either leaves its job for this drain or starts a new one.
                    state->draining = false;
                    return;
                }
                job = std::move(state->jobs.front());
                state->jobs.pop_front();
            }
            // Runs unlocked, so a job may submit more jobs to its own queue.
            job();
        }
    }
};

SerialWorkQueue::SerialWorkQueue(WorkerPool& pool) : state_(std::make_shared<State>(pool)) {}

void SerialWorkQueue::submit(Job job) const {
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back(std::move(job));
        if (state_->draining) {
            return;
        }
        state_->draining = true;
    }
    // The drain shares ownership of the state, which therefore outlives the queue object.
    state_->pool.submit([state = state_] { State::drain(state); });
}

} // namespace kestrovane
