/*
 * Collects output chunks in a buffer and cuts it at line feeds, passing lines through the trim and
 * filter in take. The unfinished tail waits for the next chunk, so finish must follow the last
 * append.
 */
#include "FileSearchFeature/FinderOutputLines.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

FinderOutputLines::FinderOutputLines(std::size_t limit, Filter accepts) : limit_(limit), accepts_(std::move(accepts)) {}

void FinderOutputLines::append(std::string_view bytes) {
    buffer_.append(bytes);
    std::size_t start = 0;
    while (!isFull()) {
        const auto end = buffer_.find('\n', start);
        if (end == std::string::npos) {
            break;
        }
        take(std::string_view(buffer_).substr(start, end - start));
        start = end + 1;
    }
    // Drops the lines already handled: after "a\nbc" the buffer keeps "bc" until later bytes
    // complete it.
    buffer_.erase(0, start);
}

void FinderOutputLines::finish() {
    if (!buffer_.empty() && !isFull()) {
        take(buffer_);
    }
    buffer_.clear();
}

void FinderOutputLines::take(std::string_view line) {
    auto path = std::string(text::trimmingLineBreaks(line));
    if (!path.empty() && (!accepts_ || accepts_(path))) {
        paths_.push_back(std::move(path));
    }
}

} // namespace kestrovane
