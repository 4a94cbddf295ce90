#pragma once

#include <filesystem>
#include <functional>

namespace kestrovane {

// The hidden data folder ".kestrovane" in the user's home folder, through which the
// extension store, imports, the source cache and native extensions find their
// files. Each consumer appends its own subfolder and creates it when it first
// writes; building the value touches no disk.
struct KestrovaneDirectories {
    std::filesystem::path root;

    // ".kestrovane" in `home`, with "." and ".." resolved.
    [[nodiscard]] static KestrovaneDirectories forHome(const std::filesystem::path& home);
    // For the current user's home folder.
    [[nodiscard]] static KestrovaneDirectories live();

    bool operator==(const KestrovaneDirectories&) const = default;
};

} // namespace kestrovane

template <> struct std::hash<kestrovane::KestrovaneDirectories> {
    std::size_t operator()(const kestrovane::KestrovaneDirectories& directories) const noexcept {
        return std::filesystem::hash_value(directories.root);
    }
};
