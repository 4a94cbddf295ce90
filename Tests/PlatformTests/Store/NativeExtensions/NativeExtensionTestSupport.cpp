#include "NativeExtensionTestSupport.hpp"

#include "Platform/Processes/ProcessTree.hpp"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace kestrovane::test {

void WaitingExecutor::post(Task task) {
    manual_.post(std::move(task));
    {
        const std::lock_guard lock(mutex_);
        ++postCount_;
    }
    posted_.notify_all();
}

bool WaitingExecutor::runUntil(const std::function<bool()>& done) {
    for (;;) {
        std::uint64_t seen = 0;
        {
            const std::lock_guard lock(mutex_);
            seen = postCount_;
        }
        manual_.runUntilIdle();
        if (done()) {
            return true;
        }
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, std::chrono::seconds(30), [&] { return postCount_ != seen; })) {
            return false;
        }
    }
}

bool waitUntilGone(pid_t process) {
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, process, 0));
    if (descriptor < 0) {
        return true; // already reaped
    }
    pollfd exited{descriptor, POLLIN, 0};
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
        const auto status = readProcessStatus(std::stoi(name));
        if (status && status->parent == getpid()) {
            ++count;
        }
    }
    return count;
}

} // namespace kestrovane::test
