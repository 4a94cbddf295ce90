/*
 * Numbers requests from one process-wide atomic counter; starting at 1 keeps them apart from the
 * default value 0.
 */
#include "LauncherFeature/Search/LauncherRequestID.hpp"

#include <atomic>

namespace kestrovane {

LauncherRequestID LauncherRequestID::make() {
    static std::atomic<std::uint64_t> next{1};
    return LauncherRequestID{next.fetch_add(1, std::memory_order_relaxed)};
}

} // namespace kestrovane
