#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Cuts a child's output into lines at each newline byte (the newline dropped,
// nothing else trimmed) and keeps the bytes of the unfinished line, at most
// `capacity` of them. Only the bytes appended are searched for a newline, so a
// long line arriving in many pieces costs time in proportion to its length.
class CappedLineBuffer {
public:
    explicit CappedLineBuffer(std::size_t capacity) : capacity_(capacity) {}

    // The lines `bytes` completes, in order; none, with nothing taken, when the
    // unfinished bytes and `bytes` together exceed the capacity.
    [[nodiscard]] std::optional<std::vector<std::string>> append(std::string_view bytes);

    void clear() { unfinished_.clear(); }
    [[nodiscard]] std::size_t unfinishedSize() const { return unfinished_.size(); }

private:
    std::size_t capacity_;
    std::string unfinished_;
};

} // namespace kestrovane
