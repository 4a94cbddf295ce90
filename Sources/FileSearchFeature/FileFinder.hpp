#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class CancellationToken;

struct FileFinderRequest {
    std::string query; // trimmed; items whose name contains it, in any letter case
    std::string scope; // an existing folder; only items below it are reported
    std::size_t limit = 0;
    // Folders the caller would drop with everything below them; a finder may skip them.
    std::function<bool(std::string_view folder)> skipsFolder = {};
};

// Finds files and folders by name below one folder. Blocking: call it off the main
// thread. Never throws: a failure or a cancellation answers the empty list.
class FileFinder {
public:
    virtual ~FileFinder() = default;
    [[nodiscard]] virtual std::vector<std::string> paths(const FileFinderRequest& request,
                                                         const CancellationToken& token) const = 0;
};

} // namespace kestrovane
