/*
 * Passes watched programs from calling threads to one polling thread through a mutex-guarded list,
 * with an eventfd to wake it. That thread moves arrivals into a list of its own, polls their
 * report descriptors beside the eventfd, and runs a program's callback once its descriptor has an
 * event. Destruction sets the stop flag, wakes the thread and joins it.
 */
#include "Platform/Processes/DetachedProgramEnds.hpp"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>

namespace kestrovane {

DetachedProgramEnds::DetachedProgramEnds() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DetachedProgramEnds::~DetachedProgramEnds() {
    {
        // Released before the join, since the waiting thread takes the same mutex to see the flag.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake_.get(), &one, sizeof one);
    if (thread_.joinable()) {
        thread_.join();
    }
}

void DetachedProgramEnds::await(WatchedDetachedProgram program, Ended ended) {
    {
        const std::lock_guard lock(mutex_);
        arrived_.push_back({std::move(program), std::move(ended)});
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { wait(); });
        }
    }
    // The eventfd keeps its count, so a wake written before the thread reaches poll still ends
    // that poll.
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wake_.get(), &one, sizeof one);
}

void DetachedProgramEnds::wait() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> descriptors;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
            for (auto& arrived : arrived_) {
                waiting.push_back(std::move(arrived));
            }
            arrived_.clear();
        }
        // Slot 0 is the wake-up, so waiting[i] sits at descriptors[i + 1].
        descriptors.assign(1, {.fd = wake_.get(), .events = POLLIN, .revents = 0});
        for (const auto& program : waiting) {
            descriptors.push_back({.fd = program.program.descriptor(), .events = POLLIN, .revents = 0});
        }
        if (::poll(descriptors.data(), descriptors.size(), -1) < 0 && errno != EINTR) {
            return;
        }
        if (descriptors.front().revents != 0) {
            std::uint64_t count = 0;
            // Resets the count to zero; otherwise every later poll would return at once.
            [[maybe_unused]] auto read = ::read(wake_.get(), &count, sizeof count);
            const std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        // The report arrived, or the watcher closed its end: reading no longer blocks.
        for (std::size_t index = descriptors.size() - 1; index > 0; --index) {
            if (descriptors[index].revents == 0) {
                continue;
            }
            // Going backwards keeps lower indexes matched: erasing waiting[1] for descriptor 2
            // leaves waiting[0] at descriptor 1.
            auto ended = std::move(waiting[index - 1]);
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(index - 1));
            ended.ended(ended.program.exitCode());
        }
    }
}

} // namespace kestrovane
