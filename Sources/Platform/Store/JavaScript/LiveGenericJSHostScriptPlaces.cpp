/*
 * Gathers where the host script may be: the running program's folder and, if its macro is defined,
 * a build-tree path.
 */
#include "Platform/Store/JavaScript/LiveGenericJSHostScriptPlaces.hpp"

#include <system_error>

namespace kestrovane {

GenericJSHostScriptPlaces liveGenericJSHostScriptPlaces() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link leaves the folder empty instead of throwing.
    GenericJSHostScriptPlaces places{.programFolder = error ? std::filesystem::path() : program.parent_path()};
#ifdef KESTROVANE_BUILD_TREE_HOST_SCRIPT
    places.buildTreeScript = std::filesystem::path(KESTROVANE_BUILD_TREE_HOST_SCRIPT);
#endif
    return places;
}

} // namespace kestrovane
