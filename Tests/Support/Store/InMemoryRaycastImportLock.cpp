/*
 * Locks an imports folder within the process, either by creating it and waiting or by answering at
 * once why it cannot. Success in both gives a hold that releases the folder when destroyed.
 */
#include "Support/Store/InMemoryRaycastImportLock.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"

namespace kestrovane::test {

using ImportHold = InMemoryPathLockHold<RaycastImportLock::Hold>;

std::unique_ptr<RaycastImportLock::Hold>
InMemoryRaycastImportLock::acquire(const std::filesystem::path& importsFolder) const {
    // Comes before the wait, so the folder is there even while another holder has the lock.
    createPrivateDirectories(importsFolder);
    locks_->take(importsFolder);
    return std::make_unique<ImportHold>(locks_, importsFolder);
}

std::pair<RaycastImportLock::Attempt, std::unique_ptr<RaycastImportLock::Hold>>
InMemoryRaycastImportLock::tryAcquire(const std::filesystem::path& importsFolder) const {
    std::error_code error;
    // Checked before locking, so a missing folder leaves nothing held. A failed lookup counts as
    // missing.
    if (!std::filesystem::is_directory(importsFolder, error)) {
        return {Attempt::noImportsFolder, nullptr};
    }
    if (!locks_->tryTake(importsFolder)) {
        return {Attempt::busy, nullptr};
    }
    return {Attempt::acquired, std::make_unique<ImportHold>(locks_, importsFolder)};
}

} // namespace kestrovane::test
