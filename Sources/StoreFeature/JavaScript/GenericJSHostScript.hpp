#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace kestrovane {

class StoreFileSystem;

// Where the JavaScript host script may be: beside the installed program
// ("../share/kestrovane/GenericJSHost/host.cjs" from its folder), the build
// tree's copy, then an import's own copy ("host/host.cjs" in its "runtime").
struct GenericJSHostScriptPlaces {
    std::filesystem::path programFolder{};
    std::optional<std::filesystem::path> buildTreeScript{};
};

[[nodiscard]] std::vector<std::filesystem::path>
genericJSHostScriptCandidates(const GenericJSHostScriptPlaces& places, const std::filesystem::path& runtimeFolder);

// The application's own copy (installed, else the build tree's), which imports
// install into their "runtime" folder; none when there is none.
[[nodiscard]] std::optional<std::filesystem::path>
findApplicationGenericJSHostScript(const GenericJSHostScriptPlaces& places, const StoreFileSystem& fileSystem);

// The first candidate that exists; none when none does.
[[nodiscard]] std::optional<std::filesystem::path> findGenericJSHostScript(const GenericJSHostScriptPlaces& places,
                                                                           const std::filesystem::path& runtimeFolder,
                                                                           const StoreFileSystem& fileSystem);

} // namespace kestrovane
