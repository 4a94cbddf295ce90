/*
 * Keeps a process-wide, mutex-guarded list of executors and asks the first one whether the calling
 * thread is the main thread. Reporting a wrong thread prints the caller's location and aborts.
 */
#include "KestrovaneShared/Async/MainThread.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace kestrovane::MainThread {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<const MainExecutor*> executors;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

void registerExecutor(const MainExecutor& executor) {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    shared.executors.push_back(&executor);
}

void unregisterExecutor(const MainExecutor& executor) {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    std::erase(shared.executors, &executor);
}

bool isCurrent() {
    auto& shared = registry();
    std::lock_guard lock(shared.mutex);
    // The lock is held during the call, so the executor cannot unregister meanwhile; its
    // isCurrent() must not call back into this registry, as the mutex is not recursive.
    return shared.executors.empty() || shared.executors.front()->isCurrent();
}

void reportCalledOffMainThread(const std::source_location& where) {
    std::fprintf(stderr, "kestrovane: %s (%s:%u) called off the main thread\n", where.function_name(),
                 where.file_name(), static_cast<unsigned>(where.line()));
    std::abort();
}

} // namespace kestrovane::MainThread
