/*
 * Repairs the imports folder by reading each entry's name, sorting the recognised leftovers into
 * backups and staging folders, and then renaming or deleting them in two passes.
 * recoverInterruptedImportsWhenIdle takes the import lock and keeps it for the whole run;
 * recoverInterruptedImports does the work and relies on its caller for that lock. File changes are
 * best effort, so one folder that cannot be moved or deleted does not stop the rest.
 */
#include "StoreFeature/Import/RaycastImportRecovery.hpp"

#include "KestrovaneShared/Text/Uuid.hpp"
#include "StoreFeature/Import/RaycastImportLock.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace kestrovane {
namespace {

enum class Role { staging, backup };

struct LeftoverFolder {
    fs::path path;
    Role role;
    std::string importID;
};

// ".<id>.<role>-<UUID>", read from the right so that an id may hold dots.
std::optional<LeftoverFolder> leftoverFolder(const fs::path& path) {
    const auto name = path.filename().string();
    constexpr std::size_t uuidLength = 36;
    // Needs a leading dot and at least one more character before the 36 of the UUID, so the substr
    // calls below stay in range.
    if (name.size() <= uuidLength + 1 || name.front() != '.') {
        return std::nullopt;
    }
    const std::string_view prefix = std::string_view(name).substr(0, name.size() - uuidLength);
    const auto transactionID = std::string_view(name).substr(prefix.size());
    // Only the canonical spelling counts; a folder whose last 36 characters merely resemble a UUID
    // is left alone.
    if (canonicalUuidString(transactionID) != transactionID) {
        return std::nullopt;
    }
    for (const auto& [role, marker] : {std::pair{Role::staging, std::string_view(".staging-")},
                                       std::pair{Role::backup, std::string_view(".backup-")}}) {
        if (prefix.size() > marker.size() + 1 && prefix.ends_with(marker)) {
            // Drops the leading dot and the marker: for ".a.b.backup-" the prefix has 12
            // characters and the marker 8, so 3 characters from index 1 give the id "a.b".
            return LeftoverFolder{path, role, std::string(prefix.substr(1, prefix.size() - marker.size() - 1))};
        }
    }
    return std::nullopt;
}

void ignoringErrors(auto&& operation) {
    try {
        operation();
    } catch (const std::exception&) {
    }
}

} // namespace

void recoverInterruptedImports(const fs::path& importsRoot, const StoreFileSystem& fileSystem) {
    std::vector<fs::path> entries;
    try {
        entries = fileSystem.contentsOfDirectory(importsRoot);
    } catch (const std::exception&) {
        return;
    }
    // With several backups of one id, the first in path order takes the final name and later ones
    // then find it there and are removed; sorting makes that choice repeatable.
    std::sort(entries.begin(), entries.end());
    std::vector<LeftoverFolder> leftovers;
    for (const auto& entry : entries) {
        if (auto leftover = leftoverFolder(entry)) {
            leftovers.push_back(std::move(*leftover));
        }
    }
    // Backups first: one whose import vanished takes its name back before the
    // others of that id are seen beside it.
    for (const auto& leftover : leftovers) {
        if (leftover.role != Role::backup) {
            continue;
        }
        const auto finalFolder = importsRoot / leftover.importID;
        if (fileSystem.fileExists(finalFolder)) {
            ignoringErrors([&] { fileSystem.removeItem(leftover.path); });
        } else {
            ignoringErrors([&] { fileSystem.moveItem(leftover.path, finalFolder); });
        }
    }
    for (const auto& leftover : leftovers) {
        if (leftover.role == Role::staging) {
            ignoringErrors([&] { fileSystem.removeItem(leftover.path); });
        }
    }
}

RaycastImportRecoveryOutcome recoverInterruptedImportsWhenIdle(const fs::path& importsRoot,
                                                               const StoreFileSystem& fileSystem,
                                                               const RaycastImportLock& importLock) {
    // The hold stays in this scope until the return, so no import can start its swap while folders
    // are moved and removed.
    auto [attempt, lock] = importLock.tryAcquire(importsRoot);
    switch (attempt) {
    case RaycastImportLock::Attempt::busy:
        return RaycastImportRecoveryOutcome::importRunning;
    case RaycastImportLock::Attempt::noImportsFolder:
        return RaycastImportRecoveryOutcome::noImportsFolder;
    case RaycastImportLock::Attempt::acquired:
        break;
    }
    recoverInterruptedImports(importsRoot, fileSystem);
    return RaycastImportRecoveryOutcome::recovered;
}

} // namespace kestrovane
