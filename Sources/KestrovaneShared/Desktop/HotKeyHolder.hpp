#pragma once

#include <string>

namespace kestrovane {

// A program that holds a global key, named where its own configuration tells: an X
// server refuses a key grab without saying who holds the key.
struct HotKeyHolder {
    // As users know it: "Openbox".
    std::string program;
    // Where it binds the key, for the user to change: a configuration file.
    std::string configuration;

    bool operator==(const HotKeyHolder&) const = default;
};

} // namespace kestrovane
