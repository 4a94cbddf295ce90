#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The desktop's human description of a file's type ("PDF document"), in the user's
// language; nothing when it has none. Thread-safe.
struct FileTypeDescriptionClient {
    std::function<std::optional<std::string>(const std::string& path)> describe;
};

} // namespace kestrovane
