/*
 * Locates the JavaScript host script by listing candidate paths in order of preference and taking
 * the first that exists. The places are gathered separately from the search, so the search depends
 * only on its arguments.
 */
#include "Platform/Store/JavaScript/GenericJSHostScript.hpp"

#include "Platform/Store/StoreFileSystem.hpp"

#include <system_error>

namespace kestrovane {

GenericJSHostScriptPlaces GenericJSHostScriptPlaces::live() {
    std::error_code error;
    // If the link cannot be read, the folder stays empty and the installed candidate is left out
    // below.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    GenericJSHostScriptPlaces places{.programFolder = error ? std::filesystem::path() : program.parent_path()};
#ifdef KESTROVANE_BUILD_TREE_HOST_SCRIPT
    places.buildTreeScript = std::filesystem::path(KESTROVANE_BUILD_TREE_HOST_SCRIPT);
#endif
    return places;
}

std::vector<std::filesystem::path> genericJSHostScriptCandidates(const GenericJSHostScriptPlaces& places,
                                                                 const std::filesystem::path& runtimeFolder) {
    std::vector<std::filesystem::path> candidates;
    if (!places.programFolder.empty()) {
        // A program in /usr/bin gives /usr/share/kestrovane/GenericJSHost/host.cjs once the ".."
        // is folded away.
        candidates.push_back(
            (places.programFolder / ".." / "share" / "kestrovane" / "GenericJSHost" / "host.cjs").lexically_normal());
    }
    if (places.buildTreeScript) {
        candidates.push_back(*places.buildTreeScript);
    }
    // Comes last, so a copy in the runtime folder is used only when no earlier candidate exists.
    candidates.push_back(runtimeFolder / "host" / "host.cjs");
    return candidates;
}

std::optional<std::filesystem::path> findGenericJSHostScript(const GenericJSHostScriptPlaces& places,
                                                             const std::filesystem::path& runtimeFolder,
                                                             const StoreFileSystem& fileSystem) {
    for (const auto& candidate : genericJSHostScriptCandidates(places, runtimeFolder)) {
        if (fileSystem.fileExists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
