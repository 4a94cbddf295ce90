#pragma once

#include <string_view>

namespace kestrovane {

// The program's version, as the build's project declares it ("0.1.0").
[[nodiscard]] std::string_view applicationVersion();

} // namespace kestrovane
