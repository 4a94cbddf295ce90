/*
 * Scans root folders for extension manifests and attaches to each one signatures of the files it
 * names. loadManifests drives the scan: extensionDirectories picks the folders holding a manifest,
 * the bytes are decoded, and the executable and file arguments are resolved and stamped with path,
 * date and size. Relative paths are resolved against packageURL, so it has to be set before the
 * signatures are taken. A manifest that cannot be read is left out, while a file that cannot be
 * signed only leaves its signature absent.
 */
#include "StoreFeature/NativeExtensions/ExtensionDiscovery.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <cstdlib>
#include <sstream>
#include <string>

namespace kestrovane::ExtensionDiscovery {
namespace {

namespace fs = std::filesystem;

constexpr const char* manifestFileName = "extension.json";

enum class FileKind { any, regular };

// The file's date and size (links followed); none when it cannot be read or is
// not of the kind asked for.
std::optional<ExtensionExecutableSignature> fileSignature(const fs::path& path, FileKind kind) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (error || !fs::exists(status) || (kind == FileKind::regular && !fs::is_regular_file(status))) {
        return std::nullopt;
    }
    const auto modified = fs::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    // Only a regular file gets a size; a directory, accepted under FileKind::any, is signed
    // without one.
    std::optional<std::int64_t> size;
    if (fs::is_regular_file(status)) {
        const auto bytes = fs::file_size(path, error);
        if (error) {
            return std::nullopt;
        }
        size = static_cast<std::int64_t>(bytes);
    }
    // The path is normalised as text alone, "/a/./b/../c" becoming "/a/c", and the date moves from
    // the file clock to the system clock, whose epoch may differ.
    return ExtensionExecutableSignature{
        .path = path.lexically_normal().string(),
        .modifiedAt = std::chrono::time_point_cast<WallTime::duration>(std::chrono::file_clock::to_sys(modified)),
        .fileSize = size};
}

// `entry` with "~" expanded, taken relative to the extension's folder unless absolute.
std::optional<fs::path> resolvedInFolder(const std::string& entry, const ExtensionManifest& manifest) {
    const fs::path expanded = PathResolver::expandingTilde(entry);
    if (expanded.is_absolute()) {
        return expanded;
    }
    // Without a package folder a relative entry has nothing to be joined to.
    if (!manifest.packageURL) {
        return std::nullopt;
    }
    return *manifest.packageURL / expanded;
}

std::vector<fs::path> searchFolders() {
    std::vector<fs::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::istringstream entries(path);
        for (std::string entry; std::getline(entries, entry, ':');) {
            if (!entry.empty()) {
                folders.emplace_back(entry);
            }
        }
    }
    // Appended after the PATH entries, so these are still searched when PATH is unset, and PATH
    // wins when both hold the program.
    for (const auto* folder : {"/usr/local/bin", "/usr/bin", "/bin"}) {
        folders.emplace_back(folder);
    }
    return folders;
}

std::optional<fs::path> executableCandidate(const ExtensionManifest& manifest, const StoreFileSystem& fileSystem) {
    // A slash marks a path: "bin/run" resolves inside the extension's folder, while a bare "node"
    // is searched for. Only the searched name is tested here for being executable.
    if (PathResolver::expandingTilde(manifest.executable).find('/') != std::string::npos) {
        return resolvedInFolder(manifest.executable, manifest);
    }
    for (const auto& folder : searchFolders()) {
        const auto candidate = folder / manifest.executable;
        if (fileSystem.isExecutableFile(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<fs::path> developmentExtensionsFolder() {
#ifdef KESTROVANE_DEVELOPMENT_EXTENSIONS_FOLDER
    return fs::path(KESTROVANE_DEVELOPMENT_EXTENSIONS_FOLDER);
#else
    return std::nullopt;
#endif
}

std::vector<fs::path> extensionRoots(const fs::path& dataRoot, const StoreFileSystem& fileSystem) {
    std::vector<fs::path> roots;
    if (const auto installed = dataRoot / "extensions"; fileSystem.directoryExists(installed)) {
        roots.push_back(installed);
    }
    // Development comes after installed, so a table that manifestsByID builds from this order lets
    // a development extension replace an installed one of the same id.
    if (const auto development = developmentExtensionsFolder();
        development && fileSystem.directoryExists(*development)) {
        roots.push_back(*development);
    }
    return roots;
}

std::vector<fs::path> extensionDirectories(const fs::path& root, const StoreFileSystem& fileSystem) {
    std::vector<fs::path> folders;
    // The root may itself be an extension; it is listed first and stays in the result even when
    // its children cannot be listed.
    if (fileSystem.fileExists(root / manifestFileName)) {
        folders.push_back(root);
    }
    std::vector<fs::path> children;
    try {
        children = fileSystem.contentsOfDirectory(root, {.skipsHiddenFiles = true});
    } catch (const fs::filesystem_error&) {
        return folders;
    }
    for (const auto& child : children) {
        if (fileSystem.directoryExists(child) && fileSystem.fileExists(child / manifestFileName)) {
            folders.push_back(child);
        }
    }
    return folders;
}

std::optional<ExtensionExecutableSignature> executableSignature(const ExtensionManifest& manifest,
                                                                const StoreFileSystem& fileSystem) {
    const auto candidate = executableCandidate(manifest, fileSystem);
    return candidate ? fileSignature(*candidate, FileKind::any) : std::nullopt;
}

std::vector<ExtensionExecutableSignature> argumentSignatures(const ExtensionManifest& manifest) {
    std::vector<ExtensionExecutableSignature> signatures;
    for (const auto& argument : manifest.arguments.value_or(std::vector<std::string>{})) {
        // Options such as "--verbose" are not looked up as files. Of the rest, only those naming
        // an existing regular file are signed: "main.js" counts when the extension's folder holds
        // it, a plain word without such a file drops out.
        if (argument.starts_with('-')) {
            continue;
        }
        if (const auto path = resolvedInFolder(argument, manifest)) {
            if (auto signature = fileSignature(*path, FileKind::regular)) {
                signatures.push_back(std::move(*signature));
            }
        }
    }
    return signatures;
}

std::vector<ExtensionManifest> loadManifests(const std::vector<fs::path>& roots, const StoreFileSystem& fileSystem) {
    std::vector<ExtensionManifest> manifests;
    for (const auto& root : roots) {
        for (const auto& folder : extensionDirectories(root, fileSystem)) {
            const auto bytes = readWholeFile(folder / manifestFileName);
            // Bytes that cannot be read and bytes that do not decode both end as none, so one bad
            // manifest skips only its own folder.
            auto manifest = bytes ? decodeExtensionManifest(*bytes) : std::nullopt;
            if (!manifest) {
                continue;
            }
            manifest->packageURL = folder;
            manifest->executableSignature = executableSignature(*manifest, fileSystem);
            manifest->argumentSignatures = argumentSignatures(*manifest);
            manifests.push_back(std::move(*manifest));
        }
    }
    return manifests;
}

} // namespace kestrovane::ExtensionDiscovery
