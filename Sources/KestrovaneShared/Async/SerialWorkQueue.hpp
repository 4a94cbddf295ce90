#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <memory>

namespace kestrovane {

class WorkerPool;

// Jobs run one at a time, in the order submitted, on a worker pool: an owner's
// own sequence of blocking work without a thread of its own. Jobs already
// queued still run after the queue is destroyed; they own what they need.
class SerialWorkQueue {
public:
    using Job = OnceCallable<void()>;

    explicit SerialWorkQueue(WorkerPool& pool);

    // Thread-safe.
    void submit(Job job) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace kestrovane
