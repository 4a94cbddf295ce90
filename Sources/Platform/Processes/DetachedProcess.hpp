#pragma once

#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrovane {

// A program the launcher starts for the user: an argument vector (the first
// element names the program), never a shell line.
struct DetachedLaunch {
    std::vector<std::string> arguments;
    std::optional<std::string> workingDirectory;
};

// Why a detached program did not start; what() is the sentence the user reads.
// Callers that name the program in a sentence of their own read the reason and
// the program apart.
class DetachedLaunchError : public std::runtime_error {
public:
    enum class Reason {
        // No such program on PATH, or no file at the path given.
        notInstalled,
        // It is there, but the system refused to run it (not executable, not a program).
        cannotRun,
        // Its working folder could not be entered.
        folder,
        other,
    };

    explicit DetachedLaunchError(const std::string& message, Reason reason = Reason::other, std::string program = {},
                                 std::string cause = {})
        : std::runtime_error(message), reason_(reason), program_(std::move(program)), cause_(std::move(cause)) {}

    [[nodiscard]] Reason reason() const { return reason_; }
    // The program as the launch named it, or the folder for `folder`.
    [[nodiscard]] const std::string& program() const { return program_; }
    // The system's own words for `cannotRun` and `folder` ("Permission denied").
    [[nodiscard]] const std::string& cause() const { return cause_; }

private:
    Reason reason_;
    std::string program_;
    std::string cause_;
};

// A detached program watched by a small watcher process of its own session, which
// reports how the program ended, or nothing once it has watched for `watchLimit`.
class WatchedDetachedProgram {
public:
    // The longest the watcher waits for the program to end: twice the longest
    // xdg-open was seen to try its programs on a loaded machine (7.5 s). An opener
    // still running then runs the application it found.
    static constexpr std::chrono::seconds watchLimit{15};

    explicit WatchedDetachedProgram(FileDescriptor report) : report_(std::move(report)) {}

    // Blocks until the program has ended or the watch is over: the program's exit
    // code (128 + the signal's number when a signal ended it, as shells report
    // it), nothing when it still ran. Call once, off the UI thread.
    [[nodiscard]] std::optional<int> exitCode();
    // Readable once the program has ended or the watch is over: `exitCode` then
    // answers at once.
    [[nodiscard]] int descriptor() const { return report_.get(); }

private:
    FileDescriptor report_;
};

// Starts the program in a session of its own, not as a child the launcher keeps:
// it survives the launcher, is reaped by the session, reads stdin from /dev/null,
// inherits no other descriptor and none of the launcher's QT_* variables. Returns
// once the program has been executed; throws DetachedLaunchError when it could
// not be found or started, or its working folder cannot be entered.
void launchDetached(const DetachedLaunch& launch);

// The same, for a short-lived helper (an opener such as xdg-open) whose exit code
// says whether it did its work.
[[nodiscard]] WatchedDetachedProgram launchDetachedWatched(const DetachedLaunch& launch);

// The program's full path found on PATH (or the name itself when it holds a "/"
// and is executable); nothing when there is none.
[[nodiscard]] std::optional<std::string> findExecutable(const std::string& program);

} // namespace kestrovane
