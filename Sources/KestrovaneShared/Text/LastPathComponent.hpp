#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

// The last component of a path as users read it in messages: "a.txt" for
// "/docs/a.txt", "docs" for "/docs/", "/" for "/".
[[nodiscard]] inline std::string lastPathComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    if (path == "/") {
        return "/";
    }
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace kestrovane
