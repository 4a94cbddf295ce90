/*
 * Routes the process-wide logger into a list that one mutex guards, so lines may arrive from
 * several threads while a test reads or clears them.
 */
#include "Support/LogCapture.hpp"

namespace kestrovane::test {

LogCapture::LogCapture() {
    Logger::setMinimumLevel(LogLevel::debug);
    Logger::setSink([this](LogLevel level, std::string_view category, std::string_view message) {
        const std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(category), std::string(message)});
    });
}

LogCapture::~LogCapture() {
    // The sink holds `this`, so it is replaced before the mutex and the list go away.
    Logger::setSink({});
    Logger::setMinimumLevel(LogLevel::info);
}

std::vector<LoggedLine> LogCapture::lines() const {
    const std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so the caller's list no longer changes.
    return lines_;
}

std::vector<LoggedLine> LogCapture::lines(std::string_view category) const {
    const std::lock_guard lock(mutex_);
    std::vector<LoggedLine> matching;
    for (const auto& line : lines_) {
        if (line.category == category) {
            matching.push_back(line);
        }
    }
    return matching;
}

void LogCapture::clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace kestrovane::test
