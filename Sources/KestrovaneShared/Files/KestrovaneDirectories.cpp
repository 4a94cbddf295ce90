#include "KestrovaneShared/Files/KestrovaneDirectories.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"

namespace kestrovane {

KestrovaneDirectories KestrovaneDirectories::forHome(const std::filesystem::path& home) {
    return {(home / ".kestrovane").lexically_normal()};
}

KestrovaneDirectories KestrovaneDirectories::live() {
    return forHome(PathResolver::homeDirectory());
}

} // namespace kestrovane
