#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <variant>

namespace kestrovane {

// Why the command runner could not carry out a command.
class CommandRunnerError final : public std::exception {
public:
    enum class Kind { cannotOpenPath, invalidURL, processFailed, unavailable };

    struct CannotOpenPath {
        std::string path;
    };
    struct InvalidURL {
        std::string text;
    };
    // A child process ended with a non-zero status.
    struct ProcessFailed {
        // The executable and its arguments joined by single spaces, unquoted.
        std::string command;
        std::int32_t status = 0;
        // What it printed, decoded and trimmed.
        std::string output;
    };
    // This desktop offers no way to carry the command out; the message says why.
    struct Unavailable {
        std::string message;
    };
    using Details = std::variant<CannotOpenPath, InvalidURL, ProcessFailed, Unavailable>;

    explicit CommandRunnerError(Details details);

    [[nodiscard]] Kind kind() const noexcept { return static_cast<Kind>(details_.index()); }
    [[nodiscard]] const Details& details() const noexcept { return details_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    Details details_;
    std::string message_;
};

} // namespace kestrovane
