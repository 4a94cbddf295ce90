#pragma once

#include <optional>
#include <string>

namespace kestrovane::test {

// Sets one environment variable for the life of the object, then puts back the
// old value (or removes the variable when it had none).
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

} // namespace kestrovane::test
