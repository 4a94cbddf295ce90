/*
 * Copies a variable's text out of the environment, keeping unset apart from empty.
 */
#include "KestrovaneShared/Processes/EnvironmentValue.hpp"

#include <cstdlib>

namespace kestrovane {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace kestrovane
