#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Import/RaycastImportSource.hpp"
#include "StoreFeature/Import/RaycastLocalImageResolver.hpp"
#include "StoreFeature/Import/RaycastPackageManifest.hpp"
#include "StoreFeature/Import/RaycastSourceBundleLoader.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace kestrovane {

class RaycastCommandSourceAnalyzer;
class StoreFileSystem;

// The import id of a package: the author (else the source's fallback
// identifier), "-" and the name, made a slug. Throws
// RaycastImportError::invalidManifest naming `manifestPath` when the slug is no
// valid import id.
[[nodiscard]] std::string raycastImportID(const RaycastPackageManifest& manifest,
                                          const PreparedRaycastImportSource& source,
                                          const std::filesystem::path& manifestPath);

[[nodiscard]] StoreExtensionPreference importedPreference(const RaycastPreferenceManifest& preference);
[[nodiscard]] StoreExtensionArgument importedArgument(const RaycastArgumentManifest& argument);

// Builds the records of an import from its manifest and package folder. Entry
// files and icons are taken only from inside the package folder, links
// followed.
struct RaycastImportRecordBuilder {
    std::shared_ptr<const StoreFileSystem> fileSystem;
    const RaycastSourceBundleLoader& bundleLoader;
    const RaycastCommandSourceAnalyzer& analyzer;
    RaycastLocalImageResolver imageResolver;

    // "src/<name>.(tsx|ts|jsx|js)", the first that exists, analysed; else an
    // analysis that names the missing entry point.
    [[nodiscard]] StoreExtensionCommandAnalysis analysis(const RaycastCommandManifest& command,
                                                         const RaycastPackageManifest& manifest,
                                                         const std::filesystem::path& packageFolder) const;
    [[nodiscard]] StoreExtensionCommand command(const RaycastCommandManifest& command,
                                                const RaycastPackageManifest& manifest,
                                                const std::filesystem::path& packageFolder) const;
    // An existing icon file inside the package folder; none otherwise.
    [[nodiscard]] std::optional<std::string> iconPath(const std::optional<std::string>& icon,
                                                      const std::filesystem::path& packageFolder) const;
    // Everything but `commands` and `compatibility`, which the runtimes decide.
    [[nodiscard]] StoreInstalledExtension record(const std::string& importID, const RaycastPackageManifest& manifest,
                                                 const PreparedRaycastImportSource& source,
                                                 const std::filesystem::path& packageFolder,
                                                 const std::filesystem::path& importFolder, WallTime importedAt) const;
};

} // namespace kestrovane
