#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <chrono>

namespace kestrovane {

// The UI thread as feature code sees it. Sessions post their completions here;
// debounces are postAfter handles cancelled by the next request.
class MainExecutor {
public:
    using Task = OnceCallable<void()>;

    virtual ~MainExecutor() = default;

    // Runs `task` on the main thread after the tasks already posted. Thread-safe.
    virtual void post(Task task) = 0;

    // Runs `task` on the main thread once `delay` has passed, unless the returned
    // token is cancelled first. Thread-safe.
    virtual CancellationToken postAfter(std::chrono::nanoseconds delay, Task task) = 0;

    [[nodiscard]] virtual bool isCurrent() const = 0;
};

} // namespace kestrovane
