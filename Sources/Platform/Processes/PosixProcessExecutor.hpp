#pragma once

#include "KestrovaneShared/Processes/ProcessExecutor.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The live process executor on posix_spawn. Each child gets stdin from /dev/null
// (it must never wait on a terminal prompt), its standard output and error on one
// pipe, its own process group, default signal dispositions and an empty signal
// mask, and none of the launcher's other descriptors (its sockets and display
// connection must not leak into long-lived children).
class PosixProcessExecutor {
public:
    // How long a cancelled tree gets after SIGTERM, and how long it is waited for
    // after SIGKILL.
    static constexpr std::chrono::milliseconds terminationGrace{500};
    static constexpr std::chrono::milliseconds killWait{500};

    // Blocks until the child has exited; see ProcessExecutor::run.
    [[nodiscard]] static std::string run(const ProcessLaunch& launch, const CancellationToken& token);

    // The child's PATH: the executable's folder and the usual program folders
    // ahead of the inherited PATH, which is left out when missing or empty.
    // Duplicates stay.
    [[nodiscard]] static std::string searchPath(std::string_view executableDirectory,
                                                const std::optional<std::string_view>& inheritedPath);
};

[[nodiscard]] ProcessExecutor liveProcessExecutor();

} // namespace kestrovane
