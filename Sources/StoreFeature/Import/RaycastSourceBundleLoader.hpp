#pragma once

#include "StoreFeature/Import/RaycastPackageManifest.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class StoreFileSystem;

// Reads an extension's manifest, and gathers a command's source bundle: its
// entry file and every file it reaches through relative imports, for the static
// analysis. Stateless between calls; any thread.
class RaycastSourceBundleLoader {
public:
    static constexpr int maximumDepth = 27;
    static constexpr std::uintmax_t sizeLimit = 700'000;

    explicit RaycastSourceBundleLoader(std::shared_ptr<const StoreFileSystem> fileSystem);

    // Decodes and validates (non-empty name, title and description, at least
    // one command). Throws RaycastImportError invalidManifest naming `path`.
    // More commands than RaycastImportLimits::commands throw `tooManyCommands` before
    // any is decoded.
    [[nodiscard]] static RaycastPackageManifest decodeManifest(std::string_view bytes, const std::string& path);
    // The manifest file at `path`, read and decoded; a file past
    // RaycastImportLimits::manifestBytes throws `manifestTooLarge` unread, and one
    // that cannot be read is no valid manifest.
    [[nodiscard]] static RaycastPackageManifest loadManifest(const std::filesystem::path& path);

    // The texts of the entry file and the files it imports, depth first, joined
    // by line feeds; `fallback` when not even the entry file can be read. Only
    // files inside `root` are read, also where a symbolic link points.
    [[nodiscard]] std::string sourceBundle(const std::filesystem::path& entry, const std::filesystem::path& root,
                                           const std::string& fallback) const;

    // The relative module specifiers of `text`, without duplicates, in code-point order.
    [[nodiscard]] static std::vector<std::string> importSpecifiers(std::string_view text);

    // The file `specifier` names from `folder`, inside `root`; none when no
    // candidate exists there.
    [[nodiscard]] std::optional<std::filesystem::path> resolveImport(std::string_view specifier,
                                                                     const std::filesystem::path& folder,
                                                                     const std::filesystem::path& root) const;

private:
    struct Walk;
    void visit(const std::filesystem::path& file, int depth, const std::filesystem::path& root, Walk& walk) const;

    std::shared_ptr<const StoreFileSystem> fileSystem_;
};

} // namespace kestrovane
