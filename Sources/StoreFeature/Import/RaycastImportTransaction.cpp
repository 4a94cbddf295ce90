/*
 * Swaps an import folder in two phases. In the first, the staging folder is filled and the
 * previous folder is renamed to the backup, and a failure there ends in cleanUp and the same
 * error. In the second, staging takes the final name, and a failure first moves the backup back.
 * Both phases and the successful path share cleanUp, which decides from what exists on disk what
 * may be deleted.
 */
#include "StoreFeature/Import/RaycastImportTransaction.hpp"

#include "StoreFeature/Import/RaycastImportError.hpp"

#include <exception>

namespace kestrovane {

RaycastImportTransactionFolders RaycastImportTransactionFolders::of(const std::filesystem::path& importsRoot,
                                                                    std::string_view importID,
                                                                    std::string_view transactionID) {
    const auto hidden = [&](std::string_view role) {
        auto name = std::string(".").append(importID).append(".").append(role).append("-").append(transactionID);
        return importsRoot / name;
    };
    return {.finalFolder = importsRoot / std::string(importID),
            .stagingFolder = hidden("staging"),
            .backupFolder = hidden("backup")};
}

void RaycastImportTransaction::replace(const std::string& importID, const Writer& writer) const {
    fileSystem.createDirectory(importsRoot);
    const auto folders = RaycastImportTransactionFolders::of(importsRoot, importID, makeTransactionID());
    if (fileSystem.itemExists(folders.stagingFolder)) {
        removeIgnoringErrors(folders.stagingFolder);
    }
    if (fileSystem.itemExists(folders.backupFolder)) {
        removeIgnoringErrors(folders.backupFolder);
    }

    // Tells the second phase whether there is anything to restore. On a first import it stays
    // false, so a failed final rename just drops staging and rethrows.
    bool movedPreviousAway = false;
    try {
        // Starting from a copy means files the writer leaves alone carry over into the new import.
        if (fileSystem.itemExists(folders.finalFolder)) {
            fileSystem.copyItem(folders.finalFolder, folders.stagingFolder);
        } else {
            fileSystem.createDirectory(folders.stagingFolder);
        }
        writer(folders.stagingFolder, folders.finalFolder);
        if (fileSystem.itemExists(folders.finalFolder)) {
            fileSystem.moveItem(folders.finalFolder, folders.backupFolder);
            movedPreviousAway = true;
        }
    } catch (...) {
        cleanUp(folders);
        throw;
    }

    try {
        fileSystem.moveItem(folders.stagingFolder, folders.finalFolder);
    } catch (...) {
        // Kept so that, after a successful restore, the caller gets the rename's own error.
        const auto finalMoveError = std::current_exception();
        if (movedPreviousAway) {
            try {
                fileSystem.moveItem(folders.backupFolder, folders.finalFolder);
            } catch (const std::exception& restoreError) {
                // The backup is now the only copy of the previous import: keep it.
                if (fileSystem.itemExists(folders.stagingFolder)) {
                    removeIgnoringErrors(folders.stagingFolder);
                }
                throw RaycastImportTransactionError::rollbackFailed(importID, folders.backupFolder.string(),
                                                                    restoreError.what());
            }
        }
        cleanUp(folders);
        std::rethrow_exception(finalMoveError);
    }
    cleanUp(folders);
}

void RaycastImportTransaction::cleanUp(const RaycastImportTransactionFolders& folders) const {
    try {
        if (fileSystem.itemExists(folders.stagingFolder)) {
            removeIgnoringErrors(folders.stagingFolder);
        }
        // The backup goes only when a final folder exists beside it. Without that test, a run that
        // ended with no final folder would delete the last copy of the previous import.
        if (fileSystem.itemExists(folders.finalFolder) && fileSystem.itemExists(folders.backupFolder)) {
            removeIgnoringErrors(folders.backupFolder);
        }
    } catch (const std::exception&) {
        // A clean-up never replaces the error being reported.
    }
}

void RaycastImportTransaction::removeIgnoringErrors(const std::filesystem::path& path) const {
    try {
        fileSystem.removeItem(path);
    } catch (const std::exception&) {
    }
}

} // namespace kestrovane
