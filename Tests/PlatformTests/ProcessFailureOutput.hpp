#pragma once

#include <string>
#include <vector>

namespace kestrovane::testing {

// Runs the program through the live process executor and answers the output of its
// failure, or "succeeded" when it exits 0.
[[nodiscard]] std::string processFailureOutput(const std::string& executable,
                                               const std::vector<std::string>& arguments);

} // namespace kestrovane::testing
