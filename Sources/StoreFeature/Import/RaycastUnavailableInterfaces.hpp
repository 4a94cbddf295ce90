#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The exports of the modules the JavaScript host provides that it names as
// unavailable: each one throws at its first call, so a command that uses one
// cannot do its work here. The list is the host's own, compiled in.
namespace RaycastUnavailableInterfaces {

// The unavailable exports a command's bundle reads from the host's modules, in
// the order of the host's list, each once.
[[nodiscard]] std::vector<std::string> usedBy(std::string_view bundle);

} // namespace RaycastUnavailableInterfaces

} // namespace kestrovane
