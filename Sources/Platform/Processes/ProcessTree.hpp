#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrovane {

// What /proc/<pid>/stat tells about a process.
struct ProcessStatus {
    pid_t parent = 0;
    pid_t processGroup = 0;
    // 'R', 'S', 'Z' (zombie), ...
    char state = '?';
    // Clock ticks after boot; with the id, it names one process for good.
    std::uint64_t startTime = 0;
};

// Reads the contents of /proc/<pid>/stat; the command name may hold any bytes,
// parentheses and spaces included.
[[nodiscard]] std::optional<ProcessStatus> parseProcessStatus(std::string_view stat);
[[nodiscard]] std::optional<ProcessStatus> readProcessStatus(pid_t process);

// One member of a process tree, identified by id and start time so that an id
// the system has since given to another process is never signalled.
struct ProcessIdentity {
    pid_t processIdentifier = 0;
    std::uint64_t startTime = 0;

    // The same process still exists and has not exited; a zombie counts as dead.
    [[nodiscard]] bool isAlive() const;

    bool operator==(const ProcessIdentity&) const = default;
};

// How many members of a tree are found at most.
inline constexpr std::size_t processTreeMemberLimit = 4096;

// `root` and its descendants, found breadth-first and listed deepest first with
// the root last; at most `maximumMembers`. Processes that vanish meanwhile are
// left out.
[[nodiscard]] std::vector<ProcessIdentity> snapshotProcessTree(pid_t root,
                                                               std::size_t maximumMembers = processTreeMemberLimit);

// Ends the tree of `root`: SIGTERM, then SIGKILL to what is still alive after
// `grace`, then waits at most `killWait` more. The tree is listed again while it
// is waited for, so a process it starts meanwhile is signalled on its own and
// waited for too. A root that leads its own process group is signalled through
// the group, so a descendant that left the group is waited for but not signalled,
// and a member of the group whose parent has exited is signalled and waited for
// too; otherwise each living member is signalled, descendants before the root.
// Nothing is signalled once every member is dead.
// Blocks the calling thread; the root must not be reaped before this returns.
void terminateProcessTree(pid_t root, bool ownsProcessGroup, std::chrono::milliseconds grace,
                          std::chrono::milliseconds killWait);

} // namespace kestrovane
