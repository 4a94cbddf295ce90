#pragma once

#include "KestrovaneShared/Async/MainThreadChecksOption.hpp"

#include <source_location>

namespace kestrovane {

class MainExecutor;

// Which thread is the main thread, as the main executor answers it. Executors of
// the main thread register themselves while they live; the oldest still
// registered answers. Lets sessions and coordinators that hold no executor check
// their callers.
namespace MainThread {

void registerExecutor(const MainExecutor& executor);
void unregisterExecutor(const MainExecutor& executor);

// Whether the calling thread is the main thread; true while no executor is registered.
[[nodiscard]] bool isCurrent();

[[noreturn]] void reportCalledOffMainThread(const std::source_location& where);

} // namespace MainThread

// Stops the program at once when a session or coordinator is entered off the main
// thread. Debug builds check, and so do optimised builds made with the main-thread
// checks option, as the tests' builds are; release builds compile the check out, like
// assert().
#if !defined(NDEBUG) || KESTROVANE_MAIN_THREAD_CHECKS_ALWAYS_ON
inline constexpr bool mainThreadChecksOn = true;
inline void assertMainThread(const std::source_location& where = std::source_location::current()) {
    if (!MainThread::isCurrent()) {
        MainThread::reportCalledOffMainThread(where);
    }
}
#else
inline constexpr bool mainThreadChecksOn = false;
inline void assertMainThread() {}
#endif

} // namespace kestrovane
