#pragma once

#include <cstdint>

namespace kestrovane {

// Identifies one request so that the results of superseded requests can be told
// apart and dropped. Unique for the life of the process.
struct LauncherRequestID {
    std::uint64_t value = 0;

    [[nodiscard]] static LauncherRequestID make();

    friend bool operator==(LauncherRequestID, LauncherRequestID) = default;
};

} // namespace kestrovane
