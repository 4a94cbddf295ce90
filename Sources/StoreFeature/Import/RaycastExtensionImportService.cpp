/*
 * Turns a user's input into a committed import folder and re-derives the runtimes and verdict of
 * an imported record. One import flows from the lock through source resolution, manifest, command
 * analysis and JavaScript build to a record, which is written into a staging folder that a
 * transaction swaps in for the previous import. Only then are old sessions ended and the shared
 * metadata cache refreshed, so a failed build leaves both alone. Commands are matched by name
 * throughout: in the build's results, the runtimes' coverage and the sessions.
 */
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastCompatibilityMapper.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastImportLimits.hpp"
#include "StoreFeature/Import/RaycastImportLock.hpp"
#include "StoreFeature/Import/RaycastImportRecordBuilder.hpp"
#include "StoreFeature/Import/RaycastNativeRuntimeScaffoldWriter.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <system_error>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

// Long steps take the token themselves; this covers the gaps between them, and reports a
// cancellation there with the error type used for external processes.
void checkCancellation(const CancellationToken& token) {
    if (token.isCancelled()) {
        throw ProcessExecutorError::cancelled();
    }
}

// No room left for what was being written: the disk is full, or the user's quota is.
bool isDiskFull(const std::error_code& code) {
    // `std::errc` has no entry for an exceeded quota, so EDQUOT is compared as a raw number. That
    // number is an errno only in the generic and system categories, hence the category test; in
    // another category the same value could mean anything.
    const auto& category = code.category();
    return code == std::errc::no_space_on_device ||
           (code.value() == EDQUOT && (category == std::generic_category() || category == std::system_category()));
}

// Commands that share a name collapse into one entry, so the set can be smaller than the list.
std::set<std::string> commandNames(const std::vector<StoreExtensionCommand>& commands) {
    std::set<std::string> names;
    for (const auto& command : commands) {
        names.insert(command.name);
    }
    return names;
}

// Reads a command's entry point, given relative to the package folder, only
// from inside that folder.
RaycastCompatibilityMapper::SourceReader packageSourceReader(const fs::path& packageFolder) {
    // The folder is captured by value because the reader is kept inside the mapper and called
    // after this function has returned.
    return [packageFolder](const std::string& entrypoint) -> std::optional<std::string> {
        // Joining does not confine the path: an absolute entry point such as "/tmp/a.ts" replaces
        // the package folder altogether, and ".." climbs out of it. The check on the joined path
        // turns both into "no source" rather than an error.
        const auto path = packageFolder / entrypoint;
        return isWithinFollowingLinks(path, packageFolder) ? readWholeFile(path) : std::nullopt;
    };
}

// Throws for the first file of the package's "src" folder past the size limit, before
// anything reads, bundles or copies it.
void refuseOversizedSources(const fs::path& packageFolder, const StoreFileSystem& fileSystem) {
    for (const auto& item : fileSystem.enumerateItems(packageFolder / "src", {}, std::nullopt, {"node_modules"})) {
        // Items without a regular file size are passed over, and a file of exactly the limit is
        // still accepted.
        if (const auto size = regularFileSize(item); size && *size > RaycastImportLimits::sourceFileBytes) {
            throw RaycastImportError::sourceFileTooLarge(item.string(), *size);
        }
    }
}

} // namespace

RaycastExtensionImportService::RaycastExtensionImportService(Collaborators collaborators)
    : collaborators_(std::move(collaborators)) {}

fs::path RaycastExtensionImportService::importsRoot() const {
    return collaborators_.directories.root / "raycast-imports";
}

fs::path RaycastExtensionImportService::importFolder(const std::string& importID) const {
    return importsRoot() / importID;
}

// Only a filesystem error carries paths; for any other system error the answer is empty.
std::string RaycastExtensionImportService::folderOnFullDisk(const std::system_error& error) const {
    const auto* fileError = dynamic_cast<const fs::filesystem_error*>(&error);
    if (fileError == nullptr) {
        return {};
    }
    // An operation with two paths, such as a copy, has its target in the second, and the target is
    // what ran out of room. With one path, the first is the file being written. A failed copy from
    // "/a/x" to "/b/y", with neither known folder involved, therefore names "/b".
    const auto& written = fileError->path2().empty() ? fileError->path1() : fileError->path2();
    if (isLexicallyWithin(written, collaborators_.directories.root)) {
        return collaborators_.directories.root.string();
    }
    const auto temporary = collaborators_.fileSystem->temporaryDirectory();
    return isLexicallyWithin(written, temporary) ? temporary.string() : written.parent_path().string();
}

StoreInstalledExtension RaycastExtensionImportService::importExtension(std::string_view input,
                                                                       const CancellationToken& token) const {
    try {
        // The folder has to exist before the lock is tried, since the lock is taken for this
        // folder.
        collaborators_.fileSystem->createDirectory(importsRoot());
        // `lock` looks unused, but its lifetime is what holds the lock: it must stay in this scope
        // until the import below has returned. The attempt does not wait, so a second import fails
        // at once instead of queueing.
        auto [attempt, lock] = collaborators_.sourceCache->importLock()->tryAcquire(importsRoot());
        if (attempt != RaycastImportLock::Attempt::acquired) {
            throw RaycastImportError::importInProgress();
        }
        return importHoldingLock(input, token);
    } catch (const std::system_error& error) {
        // The bare rethrow keeps the error's own type and paths; only a full disk or quota is
        // translated.
        if (!isDiskFull(error.code())) {
            throw;
        }
        // The transaction has already put back what the import folder held.
        throw RaycastImportError::diskFull(folderOnFullDisk(error));
    }
}

StoreInstalledExtension RaycastExtensionImportService::importHoldingLock(std::string_view input,
                                                                         const CancellationToken& token) const {
    checkCancellation(token);
    const auto& resolver = *collaborators_.sourceResolver;
    const auto source = resolver.prepareSource(resolver.resolveSource(input, token), token);
    checkCancellation(token);
    auto written = buildAndCommit(source, token);
    // Reached only after a successful commit, because an exception from the build skips it.
    // Pruning earlier could compete with the build, which still reads the source.
    collaborators_.sourceCache->schedulePrune(source.packageRoot);
    return written;
}

StoreInstalledExtension RaycastExtensionImportService::buildAndCommit(const PreparedRaycastImportSource& source,
                                                                      const CancellationToken& token) const {
    const auto& fileSystem = *collaborators_.fileSystem;
    // The manifest may lie below the package root, so its parent folder, not the root, is the base
    // for sources, entry points and the build.
    const auto manifestPath =
        source.manifestPath ? *source.manifestPath : packageManifestURL(source.packageRoot, fileSystem);
    const auto packageFolder = manifestPath.parent_path();
    const auto manifest = RaycastSourceBundleLoader::loadManifest(manifestPath);
    refuseOversizedSources(packageFolder, fileSystem);
    const auto importID = raycastImportID(manifest, source, manifestPath);

    const RaycastImportRecordBuilder builder{.fileSystem = collaborators_.fileSystem,
                                             .bundleLoader = *collaborators_.sourceBundleLoader,
                                             .analyzer = *collaborators_.commandSourceAnalyzer,
                                             .imageResolver = {.fileSystem = collaborators_.fileSystem}};
    std::vector<StoreExtensionCommand> commands;
    for (const auto& command : manifest.commands) {
        commands.push_back(builder.command(command, manifest, packageFolder));
    }
    // Stands before the `try` because there is no build folder to remove until this has returned.
    // No artifacts is a valid outcome: the mapper then gets an empty set and map, and no scripts
    // are landed.
    const auto artifacts =
        collaborators_.javaScriptArtifactBuilder.prepare(packageFolder, commandNames(commands), token);
    // Runs on success and on failure. It swallows its own errors because, in the handler below, an
    // exception from here would replace the one that made the import fail.
    const auto removeBuildFolder = [&] {
        const auto& files = collaborators_.javaScriptArtifactBuilder.files;
        try {
            if (artifacts && files.itemExists(artifacts->rootDirectory)) {
                files.removeItem(artifacts->rootDirectory);
            }
        } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): a leftover build folder harms nothing
        }
    };
    try {
        // Must be asked before `commands` is moved into the mapper, after which the names would be
        // gone.
        const auto coverage =
            collaborators_.nativeRuntimeAnnotations.coverageProvider(manifest.name, commandNames(commands));
        auto record = builder.record(importID, manifest, source, packageFolder, importFolder(importID),
                                     collaborators_.clock->wallNow());
        record.commands = RaycastCompatibilityMapper(packageSourceReader(packageFolder))
                              .commands(std::move(commands), coverage,
                                        artifacts ? artifacts->compiledCommandIDs : std::set<std::string>{},
                                        artifacts ? artifacts->blockedCommands : std::map<std::string, std::string>{});
        record.compatibility = RaycastCompatibilityMapper::report(record.commands, coverage);
        // Comes after the mapper because it fills only the runtimes still missing, while coverage
        // and an unsupported mode override what the mapper chose. It also renews the report.
        record = annotatedSummary(std::move(record));
        // The last look at the token: the transaction is not given it, so a later cancellation
        // does not interrupt the commit.
        checkCancellation(token);

        // Must be read before the replacement, while the old record is still there. Its commands
        // are needed to end sessions of commands that the new record no longer has.
        const auto previous = loadImportedSummary(importID);
        // `record` is captured by reference, and writing the folder rebases it, so from here on it
        // names the final folder.
        collaborators_.importTransaction.replace(importID, [&](const fs::path& staging, const fs::path& final) {
            writeImportFolder(record, staging, final, artifacts);
        });
        // No session may go on running the code the commit replaced.
        if (previous) {
            cancelSessions(importID, previous->commands);
        }
        // Ending both lists covers every name: if the old record had A and B and the new one has B
        // and C, then A, B, B and C are ended. This second pass also serves when no old record
        // could be loaded.
        cancelSessions(importID, record.commands);
        auto& cache = *collaborators_.metadataCache;
        // Loading the previous record may have cached it, so the old summary and labels are
        // dropped before the new summary goes in.
        cache.removeSummary(importID);
        cache.removePreferenceLabels(importID);
        cache.storeSummary(importID, annotatedSummary(record));
        removeBuildFolder();
        return record;
    } catch (...) {
        removeBuildFolder();
        throw;
    }
}

StoreInstalledExtension RaycastExtensionImportService::annotatedSummary(StoreInstalledExtension extension) const {
    const auto& annotations = collaborators_.nativeRuntimeAnnotations;
    const auto coverage = annotations.coverageProvider(extension.packageName, commandNames(extension.commands));
    for (auto& command : extension.commands) {
        // The order of the branches is the precedence. Coverage wins over a runtime the command
        // already has, then comes an unsupported mode, which also overwrites; the provider is
        // asked only for a command that still has none.
        if (coverage &&
            std::ranges::find(coverage->supportedCommandIDs, command.name) != coverage->supportedCommandIDs.end()) {
            command.nativeRuntime = ExtensionRuntimeDescriptor{.runtimeID = coverage->id,
                                                               .runtimeName = coverage->name,
                                                               .status = "native-runtime-available",
                                                               .summary = coverage->runtimeSummary};
        } else if (auto reason = RaycastCommandBlocks::modeReason(command)) {
            // Also for records written before the host's limits were told.
            command.nativeRuntime = RaycastCommandBlocks::blocked(std::move(*reason));
        } else if (!command.nativeRuntime) {
            command.nativeRuntime = annotations.importedCommandRuntimeProvider(extension, command);
        }
    }
    // Has to follow the loop, since the verdict is drawn from the runtimes just set.
    extension.compatibility = RaycastCompatibilityMapper::report(extension.commands, coverage);
    return extension;
}

void RaycastExtensionImportService::writeImportFolder(
    StoreInstalledExtension& extension, const fs::path& stagingFolder, const fs::path& finalFolder,
    const std::optional<PreparedRaycastJavaScriptArtifacts>& artifacts) const {
    const auto& fileSystem = *collaborators_.fileSystem;
    // Works on a copy so that an exception from a write or the check leaves the caller's record
    // unchanged.
    auto rebased = extension;
    // The files are written to staging, but what they record must name the final folder, because
    // they are read after the move.
    rebased.importDirectory = finalFolder.string();
    rebased.sourceDirectory = rebasedPath(rebased.sourceDirectory, stagingFolder, finalFolder);
    if (rebased.iconPath) {
        rebased.iconPath = rebasedPath(*rebased.iconPath, stagingFolder, finalFolder);
    }
    for (auto& command : rebased.commands) {
        if (command.iconPath) {
            command.iconPath = rebasedPath(*command.iconPath, stagingFolder, finalFolder);
        }
    }
    writeImportRecord(rebased, stagingFolder);
    writeDefaultPreferenceValues(defaultPreferenceValues(rebased), stagingFolder, fileSystem);
    if (artifacts) {
        RaycastJavaScriptArtifactBuilder::landArtifacts(*artifacts, stagingFolder, collaborators_.hostScript,
                                                        fileSystem);
    }
    RaycastNativeRuntimeScaffoldWriter::write(rebased, stagingFolder);
    writeFileAtomically(stagingFolder / nativePortReportFileName,
                        RaycastCompatibilityMapper::nativePortReport(rebased));
    // Stands after all writes so that it sees the complete folder; if it throws, the caller's
    // record is not rebased.
    verifyStagedImport(rebased, stagingFolder, finalFolder, fileSystem);
    extension = std::move(rebased);
}

void RaycastExtensionImportService::cancelSessions(const std::string& importID,
                                                   const std::vector<StoreExtensionCommand>& commands) const {
    // The callback is optional, and calling an empty `std::function` would throw.
    if (!collaborators_.cancelJavaScriptSession) {
        return;
    }
    for (const auto& command : commands) {
        collaborators_.cancelJavaScriptSession(importID, command.name);
    }
}

} // namespace kestrovane
