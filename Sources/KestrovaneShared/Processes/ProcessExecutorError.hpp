#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <string>

namespace kestrovane {

// Why the process executor produced no output besides a non-zero exit, which is
// CommandRunnerError's processFailed.
class ProcessExecutorError final : public std::exception {
public:
    enum class Kind {
        // The caller cancelled before the launch or while the child ran.
        cancelled,
        // The child could not be started: missing or non-executable program,
        // missing working folder.
        launchFailed,
        // Reading the child's output failed.
        readFailed,
        // The child ran past its launch's time limit.
        timedOut,
        // The child printed more than its launch's output limit.
        outputLimitExceeded,
    };

    [[nodiscard]] static ProcessExecutorError cancelled();
    [[nodiscard]] static ProcessExecutorError launchFailed(const std::string& executable, int errorNumber);
    [[nodiscard]] static ProcessExecutorError readFailed(const std::string& executable, int errorNumber);
    // `name` is what the user knows the child as ("git").
    [[nodiscard]] static ProcessExecutorError timedOut(const std::string& name, std::chrono::milliseconds limit);
    [[nodiscard]] static ProcessExecutorError outputLimitExceeded(const std::string& name, std::size_t limit);

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    // The system's error number; 0 for `cancelled`.
    [[nodiscard]] int errorNumber() const noexcept { return errorNumber_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    ProcessExecutorError(Kind kind, int errorNumber, std::string message);

    Kind kind_;
    int errorNumber_;
    std::string message_;
};

} // namespace kestrovane
