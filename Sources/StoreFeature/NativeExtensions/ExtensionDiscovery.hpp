#pragma once

#include "StoreFeature/NativeExtensions/ExtensionManifest.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace kestrovane {

class StoreFileSystem;

// Finds the installed native extensions: every folder holding an
// "extension.json", one level below each root (or the root itself). Nothing
// here fails: whatever cannot be listed, read or used is skipped silently.
// Safe on any thread; every file-system query goes through `fileSystem`.
namespace ExtensionDiscovery {

// "extensions" in the data root, then the source tree's "Sources/Extensions" in
// development builds; each only when it is a folder.
[[nodiscard]] std::vector<std::filesystem::path> extensionRoots(const std::filesystem::path& dataRoot,
                                                                const StoreFileSystem& fileSystem);

// The source tree's extension folder when this is a development (debug) build.
[[nodiscard]] std::optional<std::filesystem::path> developmentExtensionsFolder();

// The extension folders of `root`, in the order the system lists them; hidden
// entries are never seen.
[[nodiscard]] std::vector<std::filesystem::path> extensionDirectories(const std::filesystem::path& root,
                                                                      const StoreFileSystem& fileSystem);

// The usable manifests of every root, in scan order, with their folder and signatures.
[[nodiscard]] std::vector<ExtensionManifest> loadManifests(const std::vector<std::filesystem::path>& roots,
                                                           const StoreFileSystem& fileSystem);

// The file the manifest's executable names: "~" expanded, relative to the
// extension's folder when it holds a "/", else the first executable of that name
// in PATH's folders, "/usr/local/bin", "/usr/bin", "/bin"; none when not found.
[[nodiscard]] std::optional<ExtensionExecutableSignature> executableSignature(const ExtensionManifest& manifest,
                                                                              const StoreFileSystem& fileSystem);

// One signature per argument that names a regular file, in argument order;
// flags (a leading "-") and anything else are skipped.
[[nodiscard]] std::vector<ExtensionExecutableSignature> argumentSignatures(const ExtensionManifest& manifest);

} // namespace ExtensionDiscovery
} // namespace kestrovane
