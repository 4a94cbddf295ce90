/*
 * Fills the attributes and file actions for one posix_spawn call; the child carries the actions
 * out in the order they are added here.
 */
#include "Platform/Processes/SpawnSetup.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace kestrovane {

SpawnSetup::SpawnSetup(int input, int output, Errors errors, const std::optional<std::string>& workingDirectory) {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    // Group 0 means the child's own id, so signalling the negated id reaches its whole group.
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO);
    if (errors == Errors::intoOutput) {
        posix_spawn_file_actions_adddup2(&actions_, output, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (workingDirectory) {
        posix_spawn_file_actions_addchdir_np(&actions_, workingDirectory->c_str());
    }
    // Comes last, as it closes the descriptors copied above: with input 7, the child gets it as 0
    // before 7 is closed.
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
}

SpawnSetup::~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
}

} // namespace kestrovane
