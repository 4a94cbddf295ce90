#pragma once

#include "KestrovaneComposition/CommandLine/CommandLineModeRunner.hpp"

#include <functional>
#include <optional>

namespace kestrovane {

// The program's first step, taken before any application object exists, so a
// command-line mode never touches a display and is never handed to a running
// instance.
struct CommandLineEntry {
    // Nothing when the arguments ask for no mode and the normal launch takes them:
    // the launch goes on. Otherwise the status the process must exit with: 0 after the
    // usage on standard output for "--help"; 2 after the usage on standard error for
    // an argument the launch does not take; the parser's code after its message on
    // standard error for an invalid invocation; else the status of the mode, run on a
    // core application with the bridges `makeBridges` builds once that application
    // exists.
    [[nodiscard]] static std::optional<int> runIfRequested(int& argc, char** argv,
                                                           const std::function<CommandLineBridges()>& makeBridges);
};

} // namespace kestrovane
