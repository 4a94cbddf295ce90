#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace kestrovane {

// The two layouts the application writes JSON in. Object members always come in
// ascending order of their UTF-8 bytes (every capital before every small
// letter). Encoders leave absent optional members out instead of writing null.
enum class JsonLayout {
    // Files: two-space indentation, `"key" : value`, "/" left as it is.
    pretty,
    // Values stored or exchanged as one line: no white space, "/" written "\/".
    compact,
};

// Floating values are written as doubleText writes them ("215.0", "1e-05");
// text that is not valid UTF-8 has each bad byte replaced by U+FFFD. Throws
// std::invalid_argument for values JSON cannot hold (infinities, NaN, binary).
[[nodiscard]] std::string writeJson(const nlohmann::json& value, JsonLayout layout);

} // namespace kestrovane
