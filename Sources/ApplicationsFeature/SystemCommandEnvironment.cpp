/*
 * Looks up an installed program's path by exact name, answering nothing when the map has no entry.
 */
#include "ApplicationsFeature/SystemCommandEnvironment.hpp"

namespace kestrovane {

std::optional<std::string> SystemCommandEnvironment::program(const std::string& name) const {
    const auto found = programs.find(name);
    if (found == programs.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace kestrovane
