#pragma once

#include "MediaFeature/MprisPlayerStatus.hpp"
#include "Platform/Media/MprisPlayerChoice.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The MPRIS players on one D-Bus connection. Calls block for at most the time-out,
// so they are made off the UI thread; a connection may be used from any thread.
class MprisBus {
public:
    MprisBus(std::string connectionName, std::chrono::milliseconds timeout);

    // The session bus's names, or none when the bus does not answer.
    [[nodiscard]] std::optional<std::vector<std::string>> busNames() const;
    // Every MPRIS player among `busNames` with its desktop entry and play state, by bus name.
    [[nodiscard]] std::vector<MprisPlayer> players(const std::vector<std::string>& busNames) const;
    // None when the player does not answer.
    [[nodiscard]] std::optional<MprisPlayerStatus> status(const std::string& busName) const;

    // `method` of the Player interface; false with a reason when the player refused.
    struct CallResult {
        bool succeeded = false;
        std::string errorName{};
        std::string errorMessage{};
    };
    CallResult call(const std::string& busName, const std::string& method) const;
    void setPosition(const std::string& busName, const std::string& trackID, std::int64_t microseconds) const;
    void seek(const std::string& busName, std::int64_t offsetMicroseconds) const;

private:
    std::string connectionName_;
    std::chrono::milliseconds timeout_;
};

} // namespace kestrovane
