#pragma once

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
    };

    [[nodiscard]] static ProcessExecutorError cancelled();
    [[nodiscard]] static ProcessExecutorError launchFailed(const std::string& executable, int errorNumber);
    [[nodiscard]] static ProcessExecutorError readFailed(const std::string& executable, int errorNumber);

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
