#pragma once

#include "StoreFeature/Import/RaycastImportFileSystem.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kestrovane {

// The hidden folder names of one swap of an import folder, all beside the
// final folder so that every move is a rename within the imports folder.
struct RaycastImportTransactionFolders {
    std::filesystem::path finalFolder;
    std::filesystem::path stagingFolder; // ".<id>.staging-<transaction>"
    std::filesystem::path backupFolder;  // ".<id>.backup-<transaction>"

    [[nodiscard]] static RaycastImportTransactionFolders of(const std::filesystem::path& importsRoot,
                                                            std::string_view importID, std::string_view transactionID);
};

// Replaces an import folder so that the previous import survives every
// failure and nobody ever sees a half-written folder under the import's name:
// the new content is written into a staging copy of the previous folder, the
// previous folder is renamed to a backup, the staging folder takes the final
// name, and the backup is removed (or moved back when that last rename fails).
// Runs on the caller's thread; imports are serialised by the caller.
struct RaycastImportTransaction {
    // Fills the staging folder (first argument); the second is where the
    // content will be after the swap. Throws to abandon the swap.
    using Writer =
        std::function<void(const std::filesystem::path& stagingFolder, const std::filesystem::path& finalFolder)>;

    std::filesystem::path importsRoot;
    RaycastImportFileSystem fileSystem;
    // A new id on every call (live: makeUuidString).
    std::function<std::string()> makeTransactionID;

    // Throws the first error met, or RaycastImportTransactionError when the
    // previous folder could not be moved back.
    void replace(const std::string& importID, const Writer& writer) const;

private:
    void cleanUp(const RaycastImportTransactionFolders& folders) const;
    void removeIgnoringErrors(const std::filesystem::path& path) const;
};

} // namespace kestrovane
