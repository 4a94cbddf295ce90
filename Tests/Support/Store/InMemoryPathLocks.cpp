/*
 * Keeps the held paths in one set under a mutex.
 */
#include "Support/Store/InMemoryPathLocks.hpp"

namespace kestrovane::test {
namespace {

std::string key(const std::filesystem::path& path) {
    // Makes "a/./b" and "a/b" one key. Only the text is normalized; links are not resolved.
    return path.lexically_normal().string();
}

} // namespace

bool InMemoryPathLocks::tryTake(const std::filesystem::path& path) {
    const std::lock_guard guard(mutex_);
    return held_.insert(key(path)).second;
}

void InMemoryPathLocks::take(const std::filesystem::path& path) {
    std::unique_lock guard(mutex_);
    // Not reentrant: a thread taking a path it already holds waits as well.
    released_.wait(guard, [&] { return !held_.contains(key(path)); });
    held_.insert(key(path));
}

void InMemoryPathLocks::release(const std::filesystem::path& path) {
    {
        const std::lock_guard guard(mutex_);
        held_.erase(key(path));
    }
    // Wakes all waiters, since they share one condition but may want different paths.
    released_.notify_all();
}

} // namespace kestrovane::test
