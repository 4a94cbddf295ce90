#pragma once

#include "KestrovaneShared/Diagnostics/Logger.hpp"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane::test {

struct LoggedLine {
    LogLevel level;
    std::string category;
    std::string message;

    bool operator==(const LoggedLine&) const = default;
};

// Takes every log line, debug ones included, instead of standard error while it
// lives; afterwards lines go to standard error again at the default level.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LoggedLine> lines() const;
    [[nodiscard]] std::vector<LoggedLine> lines(std::string_view category) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LoggedLine> lines_;
};

} // namespace kestrovane::test
