#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrovane {

enum class LogLevel { debug, info, warning, error };

// One category of the application's log. Lines go to standard error (the
// journal under a session manager) as "<level> <category>: <message>"; control
// characters in messages are escaped so outside text cannot forge lines.
// Messages must never carry secrets: passwords, tokens, keys, clipboard text.
class Logger {
public:
    using Sink = std::function<void(LogLevel level, std::string_view category, std::string_view message)>;

    explicit Logger(std::string category) : category_(std::move(category)) {}

    void debug(std::string_view message) const { log(LogLevel::debug, message); }
    void info(std::string_view message) const { log(LogLevel::info, message); }
    // Something the user will notice is not as it should be (a hot key another program holds).
    void warning(std::string_view message) const { log(LogLevel::warning, message); }
    void error(std::string_view message) const { log(LogLevel::error, message); }
    void log(LogLevel level, std::string_view message) const;

    // Whether lines of `level` are written; callers skip building costly messages.
    [[nodiscard]] static bool isEnabled(LogLevel level);

    [[nodiscard]] const std::string& category() const { return category_; }

    // The lowest level written: info unless KESTROVANE_LOG_LEVEL says "debug",
    // "warning" or "error" at start-up. Thread-safe, as is logging itself.
    static void setMinimumLevel(LogLevel level);

    // Replaces standard error as the destination (tests); an empty sink restores it.
    static void setSink(Sink sink);

private:
    std::string category_;
};

[[nodiscard]] std::string_view logLevelName(LogLevel level);

} // namespace kestrovane
