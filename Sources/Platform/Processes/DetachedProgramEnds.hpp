#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"
#include "Platform/Processes/DetachedProcess.hpp"

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kestrovane {

// Waits for watched detached programs to end on one thread of its own, started at
// the first wait, so an opener that takes its time (xdg-open trying one program
// after another) holds no worker of the pool while it runs.
class DetachedProgramEnds {
public:
    // The program's exit code, nothing when it still ran as its watch ended.
    using Ended = OnceCallable<void(std::optional<int> exitCode)>;

    DetachedProgramEnds();
    // Stops waiting: programs still watched are told to nobody.
    ~DetachedProgramEnds();
    DetachedProgramEnds(const DetachedProgramEnds&) = delete;
    DetachedProgramEnds& operator=(const DetachedProgramEnds&) = delete;

    // Thread-safe. `ended` runs once, on the waiting thread.
    void await(WatchedDetachedProgram program, Ended ended);

private:
    struct Waiting {
        WatchedDetachedProgram program;
        Ended ended;
    };

    void wait();

    std::mutex mutex_;
    std::vector<Waiting> arrived_;
    bool stopping_ = false;
    FileDescriptor wake_;
    std::thread thread_;
};

} // namespace kestrovane
