#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <memory>

namespace kestrovane {

// A delayed task that lets go of what it captured as soon as its token is
// cancelled (on the cancelling thread), not when its due time comes. Runs at most
// once; copies share the one task.
class CancellableTask {
public:
    CancellableTask(const CancellationToken& token, OnceCallable<void()> task);

    void operator()() const;

private:
    struct Slot;
    std::shared_ptr<Slot> slot_;
};

} // namespace kestrovane
