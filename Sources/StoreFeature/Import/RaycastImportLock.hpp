#pragma once

#include <filesystem>
#include <memory>
#include <utility>

namespace kestrovane {

// The whole-import lock of an imports folder: held by every import from its
// first step to its last, across processes (the command line and the
// launcher), and tried by the source-cache prune and the recovery of
// interrupted imports, so that neither touches what an import is filling.
class RaycastImportLock {
public:
    // One hold of the lock; destroying it releases the lock.
    class Hold {
    public:
        virtual ~Hold() = default;
    };
    enum class Attempt { acquired, busy, noImportsFolder };

    virtual ~RaycastImportLock() = default;

    // Waits until the lock is free; creates the imports folder as needed.
    // Throws std::system_error.
    [[nodiscard]] virtual std::unique_ptr<Hold> acquire(const std::filesystem::path& importsFolder) const = 0;
    // Takes the lock only when it is free, never creating the imports folder:
    // without an imports folder no import can be running. The hold is there
    // when the lock was acquired. Throws std::system_error for other failures.
    [[nodiscard]] virtual std::pair<Attempt, std::unique_ptr<Hold>>
    tryAcquire(const std::filesystem::path& importsFolder) const = 0;
};

} // namespace kestrovane
