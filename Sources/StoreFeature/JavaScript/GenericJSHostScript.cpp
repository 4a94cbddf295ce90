/*
 * Lists the places where host.cjs may be and returns the first that exists. The full candidate
 * list is the application's own list with the import's copy added, so both lookups try the
 * application's places in the same order.
 */
#include "StoreFeature/JavaScript/GenericJSHostScript.hpp"

#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {

namespace {

std::vector<std::filesystem::path> applicationCandidates(const GenericJSHostScriptPlaces& places) {
    std::vector<std::filesystem::path> candidates;
    // With an empty folder the path would become relative to the working directory, so it is left
    // out. "/usr/bin" gives "/usr/share/kestrovane/GenericJSHost/host.cjs".
    if (!places.programFolder.empty()) {
        candidates.push_back(
            (places.programFolder / ".." / "share" / "kestrovane" / "GenericJSHost" / "host.cjs").lexically_normal());
    }
    if (places.buildTreeScript) {
        candidates.push_back(*places.buildTreeScript);
    }
    return candidates;
}

std::optional<std::filesystem::path> firstExisting(const std::vector<std::filesystem::path>& candidates,
                                                   const StoreFileSystem& fileSystem) {
    // The order of the candidates is their precedence.
    for (const auto& candidate : candidates) {
        if (fileSystem.fileExists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<std::filesystem::path> genericJSHostScriptCandidates(const GenericJSHostScriptPlaces& places,
                                                                 const std::filesystem::path& runtimeFolder) {
    auto candidates = applicationCandidates(places);
    // Added last, so an import's copy is used only when the application has none.
    candidates.push_back(runtimeFolder / "host" / "host.cjs");
    return candidates;
}

std::optional<std::filesystem::path> findApplicationGenericJSHostScript(const GenericJSHostScriptPlaces& places,
                                                                        const StoreFileSystem& fileSystem) {
    // The "runtime" copy is not considered: imports install from the path returned here, so it
    // must not be their own copy.
    return firstExisting(applicationCandidates(places), fileSystem);
}

std::optional<std::filesystem::path> findGenericJSHostScript(const GenericJSHostScriptPlaces& places,
                                                             const std::filesystem::path& runtimeFolder,
                                                             const StoreFileSystem& fileSystem) {
    return firstExisting(genericJSHostScriptCandidates(places, runtimeFolder), fileSystem);
}

} // namespace kestrovane
