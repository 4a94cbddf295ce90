/*
 * Splits incoming chunks into lines and keeps the unfinished tail for the next call.
 */
#include "Platform/Processes/CappedLineBuffer.hpp"

namespace kestrovane {

std::optional<std::vector<std::string>> CappedLineBuffer::append(std::string_view bytes) {
    // Subtracting avoids an overflowing sum. With capacity 10 and 4 bytes kept, a chunk of 7 is
    // refused and the kept bytes stay unchanged.
    if (bytes.size() > capacity_ - unfinished_.size()) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    auto newline = bytes.find('\n');
    if (newline == std::string_view::npos) {
        unfinished_.append(bytes);
        return lines;
    }
    unfinished_.append(bytes.substr(0, newline));
    lines.push_back(std::move(unfinished_));
    // A moved-from string has unspecified contents, hence the clear.
    unfinished_.clear();
    for (auto start = newline + 1; (newline = bytes.find('\n', start)) != std::string_view::npos; start = newline + 1) {
        lines.emplace_back(bytes.substr(start, newline - start));
    }
    unfinished_.assign(bytes.substr(bytes.rfind('\n') + 1));
    return lines;
}

} // namespace kestrovane
