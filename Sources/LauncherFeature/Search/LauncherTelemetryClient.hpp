#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace kestrovane {

class Clock;

// Timing of launcher operations. Both closures may be called from any thread.
struct LauncherTelemetryClient {
    struct Duration {
        std::string name;
        std::uint64_t startedAt = 0; // monotonic nanoseconds from startTimer
        std::string metadata;
        std::optional<double> warningThresholdMS;
        bool didFail = false;
    };

    std::function<std::uint64_t()> startTimer;
    std::function<void(const Duration&)> recordDuration;

    // Reads `clock` (which must outlive the client) and writes one line per duration
    // to the "Performance" log, at debug level, marked slow when it reaches its threshold.
    [[nodiscard]] static LauncherTelemetryClient live(const Clock& clock);
    [[nodiscard]] static LauncherTelemetryClient inert();

    // Times `operation`, records it as failed exactly when it throws, and returns
    // its result or rethrows its error.
    template <typename Operation>
    decltype(auto) measure(std::string name, std::string metadata, std::optional<double> warningThresholdMS,
                           Operation&& operation) const {
        Duration duration{std::move(name), startTimer(), std::move(metadata), warningThresholdMS, false};
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Operation>>) {
                std::forward<Operation>(operation)();
                recordDuration(duration);
            } else {
                auto result = std::forward<Operation>(operation)();
                recordDuration(duration);
                return result;
            }
        } catch (...) {
            duration.didFail = true;
            recordDuration(duration);
            throw;
        }
    }
};

} // namespace kestrovane
