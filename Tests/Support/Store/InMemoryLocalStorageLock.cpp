/*
 * Waits for the storage file's lock, then returns a hold that releases it when destroyed.
 */
#include "Support/Store/InMemoryLocalStorageLock.hpp"

namespace kestrovane::test {

std::unique_ptr<LocalStorageLock::Hold>
InMemoryLocalStorageLock::acquire(const std::filesystem::path& storageFile) const {
    // Taken here because the hold's constructor does not lock.
    locks_->take(storageFile);
    return std::make_unique<InMemoryPathLockHold<LocalStorageLock::Hold>>(locks_, storageFile);
}

} // namespace kestrovane::test
