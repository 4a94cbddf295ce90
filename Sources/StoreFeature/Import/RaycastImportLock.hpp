#pragma once

#include "KestrovaneShared/FileDescriptor.hpp"

#include <filesystem>
#include <optional>

namespace kestrovane {

// The whole-import lock: an advisory flock on "raycast-imports/.import.lock",
// held by every import from its first step to its last, across processes (the
// command line and the launcher), and tried by the source-cache prune so that
// it never removes an entry an import is filling. Released when destroyed.
class RaycastImportLock {
public:
    // The lock file of the imports folder `importsFolder`.
    [[nodiscard]] static std::filesystem::path lockFile(const std::filesystem::path& importsFolder);

    // Waits until the lock is free; creates the imports folder and the lock file
    // as needed. Throws std::system_error.
    [[nodiscard]] static RaycastImportLock acquire(const std::filesystem::path& importsFolder);

    enum class Attempt { acquired, busy, noImportsFolder };
    // Takes the lock only when it is free, never creating the imports folder: without an
    // imports folder no import can be running. Throws std::system_error for
    // other failures.
    [[nodiscard]] static std::pair<Attempt, std::optional<RaycastImportLock>>
    tryAcquire(const std::filesystem::path& importsFolder);

private:
    explicit RaycastImportLock(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

    FileDescriptor descriptor_;
};

} // namespace kestrovane
