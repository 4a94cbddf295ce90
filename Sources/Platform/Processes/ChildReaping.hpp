#pragma once

#include <sys/wait.h>

#include <cerrno>

namespace kestrovane {

// Waits for `child` to end and collects it: its exit status, or the number of
// the signal that ended it.
inline int reapChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : status;
}

} // namespace kestrovane
