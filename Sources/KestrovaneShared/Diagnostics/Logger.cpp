#include "KestrovaneShared/Diagnostics/Logger.hpp"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kestrovane {
namespace {

LogLevel levelFromEnvironment() {
    const char* value = std::getenv("KESTROVANE_LOG_LEVEL");
    const std::string_view name = value != nullptr ? value : "";
    if (name == "debug") {
        return LogLevel::debug;
    }
    if (name == "warning") {
        return LogLevel::warning;
    }
    if (name == "error") {
        return LogLevel::error;
    }
    return LogLevel::info;
}

std::atomic<LogLevel>& minimumLevel() {
    static std::atomic<LogLevel> level(levelFromEnvironment());
    return level;
}

struct Destination {
    std::mutex mutex;
    Logger::Sink sink;
};

Destination& destination() {
    static Destination instance;
    return instance;
}

std::string escapedControlCharacters(std::string_view message) {
    std::string escaped;
    escaped.reserve(message.size());
    for (const char character : message) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '\n') {
            escaped += "\\n";
        } else if (character == '\r') {
            escaped += "\\r";
        } else if (character == '\t') {
            escaped += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            escaped += fmt::format("\\x{:02x}", byte);
        } else {
            escaped += character;
        }
    }
    return escaped;
}

} // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::warning:
        return "warning";
    case LogLevel::error:
        return "error";
    }
    return "info";
}

void Logger::log(LogLevel level, std::string_view message) const {
    if (!isEnabled(level)) {
        return;
    }
    const auto text = escapedControlCharacters(message);
    auto& target = destination();
    std::lock_guard lock(target.mutex);
    if (target.sink) {
        target.sink(level, category_, text);
        return;
    }
    const auto line = fmt::format("{} {}: {}\n", logLevelName(level), category_, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

bool Logger::isEnabled(LogLevel level) {
    return level >= minimumLevel().load();
}

void Logger::setMinimumLevel(LogLevel level) {
    minimumLevel().store(level);
}

void Logger::setSink(Sink sink) {
    auto& target = destination();
    std::lock_guard lock(target.mutex);
    target.sink = std::move(sink);
}

} // namespace kestrovane
