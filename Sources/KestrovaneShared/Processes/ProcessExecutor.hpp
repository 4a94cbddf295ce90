#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Processes/ProcessLaunch.hpp"

#include <functional>
#include <string>

namespace kestrovane {

// Runs one program to its end and hands back what it printed. The live executor
// is built in Platform; tests put a lambda in `run`.
struct ProcessExecutor {
    // Blocks the calling worker thread until the child has exited (within the
    // launch's time and output limits, when it sets them) and answers its standard output and error, combined in
    // arrival order, decoded as UTF-8 (ill-formed bytes become U+FFFD) and trimmed. Throws CommandRunnerError
    // processFailed for a non-zero exit, and ProcessExecutorError when cancelled (the child's process tree is
    // terminated first), when the child cannot start, when its output cannot be read, and when it passes a limit (its
    // process tree is killed first).
    std::function<std::string(const ProcessLaunch& launch, const CancellationToken& token)> run;
};

} // namespace kestrovane
