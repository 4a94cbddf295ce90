/*
 * Turns a package folder into JavaScript bundles and puts them, with the host script, into an
 * import's staging folder. prepare makes a build folder of its own, where build copies the
 * package, installs missing dependencies and runs the bundler; prepare then inspects the bundles
 * to tell which commands compiled and which are blocked. landArtifacts comes afterwards, because
 * it copies from the build folder that prepare's result names. If the build step fails, that
 * folder is removed here; once a result is returned, it is left to the caller.
 */
#include "StoreFeature/Import/RaycastJavaScriptArtifactBuilder.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastBuildManifest.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/Import/RaycastMacOSDependencies.hpp"
#include "StoreFeature/Import/RaycastUnavailableInterfaces.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {
namespace fs = std::filesystem;

RaycastJavaScriptArtifactFileClient
RaycastJavaScriptArtifactFileClient::live(std::shared_ptr<const StoreFileSystem> fileSystem) {
    // Each operation that uses the file system holds a shared pointer to it, so the client may
    // outlive the code that made it.
    return {
        .itemExists = [fileSystem](const fs::path& path) { return fileSystem->fileExists(path); },
        .createDirectory = [fileSystem](const fs::path& folder) { fileSystem->createDirectory(folder); },
        .isPrivateDirectory = [fileSystem](const fs::path& folder) { return fileSystem->isPrivateDirectory(folder); },
        .copyItem = [fileSystem](const fs::path& source,
                                 const fs::path& destination) { fileSystem->copyItem(source, destination); },
        .removeItem = [fileSystem](const fs::path& path) { fileSystem->removeItem(path); },
        .temporaryDirectory = [fileSystem] { return fileSystem->temporaryDirectory(); },
        .readFile = [](const fs::path& path) { return readWholeFile(path); },
    };
}

std::optional<PreparedRaycastJavaScriptArtifacts>
RaycastJavaScriptArtifactBuilder::prepare(const fs::path& packageFolder, const std::set<std::string>& commandNames,
                                          const CancellationToken& token) const {
    if (!process || commandNames.empty()) {
        return std::nullopt;
    }
    const auto builds = files.temporaryDirectory() / buildsFolderName;
    // The builds folder is shared by all builds, so it may well exist already. An error from
    // creating it counts only if nothing is there afterwards.
    try {
        files.createDirectory(builds);
    } catch (const std::exception&) {
        // Something else in its place is refused below.
        if (!files.itemExists(builds)) {
            throw;
        }
    }
    // Checked even after a successful create, because the folder may have been there before with
    // other owners or permissions. Nothing is written below it until this passes.
    if (!files.isPrivateDirectory(builds)) {
        throw RaycastImportError::unsafeBuildFolder(builds.string());
    }
    // A folder per build keeps builds apart, and lets a failed one be deleted without touching the
    // others.
    const auto buildFolder = builds / makeBuildID();
    files.createDirectory(buildFolder);
    std::map<std::string, std::string> blocked;
    // Catches everything, cancellation included, so that a half-made copy of the package does not
    // stay behind.
    try {
        blocked = build(packageFolder, buildFolder, commandNames, token);
    } catch (...) {
        try {
            files.removeItem(buildFolder);
        } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): the build's own error is the one to report
        }
        throw;
    }
    const auto output = buildFolder / "output";
    std::set<std::string> compiled;
    // A command counts as compiled when its bundle file exists, whatever the build reported. One
    // without a bundle is skipped here, and any reason the build gave for it stays in the blocked
    // map.
    for (const auto& name : commandNames) {
        // Has to match the output name the process client passes to the bundler, or finished
        // bundles would not be found.
        const auto bundle = output / (GenericJSRuntimeClient::artifactFileName(name) + ".js");
        if (!files.itemExists(bundle)) {
            continue;
        }
        compiled.insert(name);
        const auto code = files.readFile(bundle).value_or("");
        // Looks in the finished code for interfaces and packages that cannot work here. Such a
        // command is both compiled and blocked, and this reason replaces one the build gave.
        if (auto reason = RaycastCommandBlocks::bundleReason(RaycastUnavailableInterfaces::usedBy(code),
                                                             RaycastMacOSDependencies::packagesUsedBy(code))) {
            blocked[name] = std::move(*reason);
        }
    }
    return PreparedRaycastJavaScriptArtifacts{.rootDirectory = buildFolder,
                                              .buildDirectory = output,
                                              .compiledCommandIDs = std::move(compiled),
                                              .blockedCommands = std::move(blocked)};
}

// Does the work inside the build folder: copy, dependencies, bundles, then assets. A returned
// reason concerns one command, while an exception ends the whole build.
std::map<std::string, std::string> RaycastJavaScriptArtifactBuilder::build(const fs::path& packageFolder,
                                                                           const fs::path& buildFolder,
                                                                           const std::set<std::string>& commandNames,
                                                                           const CancellationToken& token) const {
    const auto source = buildFolder / "source";
    const auto output = buildFolder / "output";
    // Comes first because the steps below rewrite package.json and add node_modules, which must
    // happen to the copy and not to the package itself.
    files.copyItem(packageFolder, source);
    if (!files.itemExists(source / "node_modules")) {
        installDependencies(source, token);
    }
    files.createDirectory(output);
    auto failures = process->build(source, output, commandNames, token);
    // A package's "assets" that leads out of the package is not taken along.
    if (files.itemExists(source / "assets") && isWithinFollowingLinks(source / "assets", source)) {
        files.copyItem(source / "assets", output / "assets");
    }
    return failures;
}

// Installs into the copied package, after taking the store's own packages out of its manifest.
void RaycastJavaScriptArtifactBuilder::installDependencies(const fs::path& sourceFolder,
                                                           const CancellationToken& token) const {
    const auto manifestPath = sourceFolder / "package.json";
    const auto text = readWholeFile(manifestPath);
    const auto manifest = text ? RaycastBuildManifest::withoutStorePackages(*text) : std::nullopt;
    // Covers both a package.json that cannot be read and one that withoutStorePackages gives no
    // result for.
    if (!manifest) {
        throw RaycastImportError::invalidManifest(manifestPath.string());
    }
    // The changed manifest must be on disk before npm starts, since npm reads it from the folder.
    if (manifest->changed) {
        writeFileAtomically(manifestPath, manifest->text);
    }
    // With nothing left to install, npm is not started, so such a package builds even where npm is
    // missing.
    if (!manifest->hasDependencies) {
        return;
    }
    // "ci" installs exactly what the lock file lists, which only fits the manifest it was made for.
    const bool usesLockFile = !manifest->changed && files.itemExists(sourceFolder / "package-lock.json");
    process->installDependencies(sourceFolder, usesLockFile, token);
}

void RaycastJavaScriptArtifactBuilder::landArtifacts(const PreparedRaycastJavaScriptArtifacts& artifacts,
                                                     const fs::path& stagingFolder,
                                                     const std::function<std::optional<fs::path>()>& hostScript,
                                                     const StoreFileSystem& fileSystem) {
    const auto runtime = stagingFolder / "runtime";
    fileSystem.createDirectory(runtime);
    // copyItem needs a destination that does not exist, so bundles carried over from an earlier
    // import go first.
    if (fileSystem.fileExists(runtime / "build")) {
        fileSystem.removeItem(runtime / "build");
    }
    // Only the output folder is taken; the source copy and its node_modules stay in the build
    // folder.
    fileSystem.copyItem(artifacts.buildDirectory, runtime / "build");
    installJavaScriptHost(runtime, hostScript, fileSystem);
}

void RaycastJavaScriptArtifactBuilder::installJavaScriptHost(const fs::path& runtimeFolder,
                                                             const std::function<std::optional<fs::path>()>& hostScript,
                                                             const StoreFileSystem& fileSystem) {
    // Looked up before anything is changed, so when no script is found, a host already in the
    // folder stays as it was.
    const auto script = hostScript();
    if (!script) {
        throw GenericJSRuntimeError(GenericJSRuntimeError::Kind::artifactMissing);
    }
    const auto host = runtimeFolder / "host";
    fileSystem.createDirectory(host);
    if (fileSystem.fileExists(host / "host.cjs")) {
        fileSystem.removeItem(host / "host.cjs");
    }
    fileSystem.copyItem(*script, host / "host.cjs");
}

} // namespace kestrovane
