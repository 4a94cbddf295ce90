#pragma once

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
class DetachedLaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts the program in a session of its own, not as a child the launcher keeps:
// it survives the launcher, is reaped by the session, reads stdin from /dev/null,
// inherits no other descriptor and none of the launcher's QT_* variables. Returns
// once the program has been executed; throws DetachedLaunchError when it could
// not be found or started, or its working folder cannot be entered.
void launchDetached(const DetachedLaunch& launch);

// The program's full path found on PATH (or the name itself when it holds a "/"
// and is executable); nothing when there is none.
[[nodiscard]] std::optional<std::string> findExecutable(const std::string& program);

} // namespace kestrovane
