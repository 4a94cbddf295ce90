#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kestrovane {

// Where the application keeps its files under the XDG base directories: its
// "Application Support" folder and its caches. Building the value touches no disk.
struct ApplicationFolders {
    // $XDG_DATA_HOME/Kestrovane, by default ~/.local/share/Kestrovane.
    std::filesystem::path applicationSupport;
    // $XDG_CACHE_HOME/Kestrovane, by default ~/.cache/Kestrovane.
    std::filesystem::path caches;

    // The base directories as the environment gives them; unset, empty or relative
    // values are ignored, as the XDG rules require.
    [[nodiscard]] static ApplicationFolders resolve(const std::filesystem::path& home,
                                                    const std::optional<std::string>& dataHome,
                                                    const std::optional<std::string>& cacheHome);
    // From this process's environment.
    [[nodiscard]] static ApplicationFolders live();

    bool operator==(const ApplicationFolders&) const = default;
};

} // namespace kestrovane
