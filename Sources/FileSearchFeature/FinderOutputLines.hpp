#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Turns a finder's output, arriving in chunks, into paths: one per line, its bytes
// kept as they are (a file name need not be UTF-8 and must still open), line breaks
// trimmed (spaces kept), empty lines and rejected paths not counted, and nothing
// taken once `limit` paths are in.
class FinderOutputLines {
public:
    using Filter = std::function<bool(const std::string& path)>;

    explicit FinderOutputLines(std::size_t limit, Filter accepts = {});

    void append(std::string_view bytes);
    // The last line, when the output did not end with a line feed.
    void finish();

    [[nodiscard]] bool isFull() const { return paths_.size() >= limit_; }
    [[nodiscard]] std::vector<std::string> takePaths() { return std::move(paths_); }

private:
    void take(std::string_view line);

    std::size_t limit_;
    Filter accepts_;
    std::string buffer_;
    std::vector<std::string> paths_;
};

} // namespace kestrovane
