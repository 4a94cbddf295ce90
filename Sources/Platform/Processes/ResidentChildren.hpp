#pragma once

#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kestrovane {

// What starts one long-lived child: the program, its arguments (the program's
// own name first) and its whole environment.
struct ResidentChildLaunch {
    std::string executable{};
    std::vector<std::string> arguments{};
    std::vector<std::string> environment{}; // "NAME=value"
    std::optional<std::string> workingDirectory{};
};

// One running long-lived child (an extension, a script host): its own process
// group, standard error discarded, its output read on a thread of its own that
// waits on the pipe, the child's exit and a wake-up descriptor. The thread hands over every chunk (an empty one when
// the output ends), then, once the child has exited or was stopped, ends what is
// left of its process group, reaps it and reports the exit.
class ResidentChild {
public:
    struct Events {
        std::function<void(std::string chunk)> output;
        std::function<void()> exited;
    };

    ResidentChild(const ResidentChild&) = delete;
    ResidentChild& operator=(const ResidentChild&) = delete;
    ~ResidentChild();

    [[nodiscard]] pid_t processIdentifier() const { return process_; }
    // The writing end of the child's standard input; writers keep it open while they write.
    [[nodiscard]] const std::shared_ptr<FileDescriptor>& input() const { return input_; }
    // Ends the child's process group (SIGTERM, SIGKILL after the grace) on the reader thread.
    void stop();
    // The child is gone and reaped; its exit was reported.
    [[nodiscard]] bool hasEnded() const { return ended_; }

private:
    friend class ResidentChildren;
    ResidentChild() = default;
    void readUntilExit(Events events);

    pid_t process_ = 0;
    std::shared_ptr<FileDescriptor> input_;
    FileDescriptor output_;
    FileDescriptor wake_;
    FileDescriptor exitNotice_;
    std::atomic<bool> ended_{false};
    std::thread reader_;
};

// Writes all of `bytes` to a child's input, blocking while the pipe is full: call
// it off the main thread. The system's reason when it cannot.
[[nodiscard]] std::optional<std::string> writeToChild(const FileDescriptor& input, std::string_view bytes);

// Starts long-lived children and outlives them: destroying it stops every child
// still running and waits until each is gone, so none is left behind.
class ResidentChildren {
public:
    ResidentChildren() = default;
    ~ResidentChildren();
    ResidentChildren(const ResidentChildren&) = delete;
    ResidentChildren& operator=(const ResidentChildren&) = delete;

    // Throws ProcessExecutorError (launchFailed) when the child cannot start.
    // The events arrive on the child's reader thread.
    [[nodiscard]] std::shared_ptr<ResidentChild> launch(const ResidentChildLaunch& launch,
                                                        ResidentChild::Events events);

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<ResidentChild>> children_;
};

} // namespace kestrovane
