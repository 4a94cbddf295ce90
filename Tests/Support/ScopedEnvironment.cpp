/*
 * Overrides an environment variable and undoes it on destruction, telling an unset variable from
 * an empty one.
 */
#include "Support/ScopedEnvironment.hpp"

#include <cstdlib>

namespace kestrovane::test {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* current = std::getenv(name_.c_str())) {
        // Copied at once, because setenv may invalidate the pointer getenv returned.
        previous_ = current;
    }
    ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (previous_) {
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

} // namespace kestrovane::test
