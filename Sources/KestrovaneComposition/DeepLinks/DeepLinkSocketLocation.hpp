#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace kestrovane {

struct DeepLinkSocketEnvironment {
    std::optional<std::string> runtimeDirectory; // $XDG_RUNTIME_DIR
    std::string temporaryDirectory;              // $TMPDIR, else /tmp
    uid_t userID = 0;

    [[nodiscard]] static DeepLinkSocketEnvironment live();
};

// Where the running instance listens for URLs from later launches: a socket in a
// folder only this user can enter, "kestrovane" under the runtime directory, else
// "kestrovane-<uid>" under the temporary directory.
struct DeepLinkSocketLocation {
    // The socket's path, after creating the folder (0700) when it is missing and
    // tightening it when it is this user's. Nothing, with the reason logged, when
    // the folder or a file at the socket's path belongs to someone else, is not
    // what it should be, or the path is too long for a socket.
    [[nodiscard]] static std::optional<std::string> prepare(const DeepLinkSocketEnvironment& environment);
};

} // namespace kestrovane
