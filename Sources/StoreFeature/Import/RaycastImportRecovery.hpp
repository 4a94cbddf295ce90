#pragma once

#include <filesystem>

namespace kestrovane {

class RaycastImportLock;
class StoreFileSystem;

// Puts right what an import swap interrupted by a crash left in the imports
// folder. A hidden backup whose final folder is missing holds the only copy of
// that import and is renamed back; a backup beside its final folder is
// removed; every staging folder is removed. Only names of the form
// ".<id>.staging-<UUID>" and ".<id>.backup-<UUID>" are touched. The caller
// holds the whole-import lock, so no swap is under way. Failures are skipped.
void recoverInterruptedImports(const std::filesystem::path& importsRoot, const StoreFileSystem& fileSystem);

enum class RaycastImportRecoveryOutcome { recovered, importRunning, noImportsFolder };

// Recovers when the whole-import lock is free, and leaves everything alone
// while any process holds it. Blocks: run it off the main thread.
RaycastImportRecoveryOutcome recoverInterruptedImportsWhenIdle(const std::filesystem::path& importsRoot,
                                                               const StoreFileSystem& fileSystem,
                                                               const RaycastImportLock& importLock);

} // namespace kestrovane
