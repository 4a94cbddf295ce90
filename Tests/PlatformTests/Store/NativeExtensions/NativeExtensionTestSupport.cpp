/*
 * Looks at processes through the kernel instead of the class under test, waiting on a process
 * descriptor for one to end and walking /proc to count this process's children.
 */
#include "NativeExtensionTestSupport.hpp"

#include "Platform/Processes/ProcessTree.hpp"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace kestrovane::test {

bool waitUntilGone(pid_t process) {
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (descriptor < 0) {
        return true; // already reaped
    }
    pollfd exited{descriptor, POLLIN, 0};
    // poll gives 1 once the process has exited and 0 after 30,000 ms, which counts as not gone.
    const bool ended = poll(&exited, 1, 30'000) == 1;
    close(descriptor);
    return ended;
}

int childProcessCount() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // A process can vanish between the listing and this read, so an entry without a status is
        // skipped.
        const auto status = readProcessStatus(std::stoi(name));
        if (status && status->parent == getpid()) {
            ++count;
        }
    }
    return count;
}

} // namespace kestrovane::test
