#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace kestrovane {

// How often each command was run, by the usage key of its identity.
using LauncherUsageCounts = std::unordered_map<std::string, std::int64_t>;

} // namespace kestrovane
