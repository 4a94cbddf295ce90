#pragma once

#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// One URL handed over by a second launch: everything a peer sends before it closes
// its end. A line of at most 2048 bytes holding a URL of the application's own scheme without control characters,
// optionally followed by the line of the start's `LaunchActivation`; each line feed
// after the last line is optional. Anything else is rejected whole.
class DeepLinkMessage {
public:
    enum class Status { incomplete, accepted, rejected };

    static constexpr std::size_t maximumBytes = 2048;

    Status append(std::string_view bytes);
    // The peer closed its end: the message is whatever arrived.
    Status finish();

    [[nodiscard]] Status status() const { return status_; }
    // The URL of an accepted message.
    [[nodiscard]] const std::string& url() const { return url_; }
    // How the sending start was launched, when it said.
    [[nodiscard]] const std::optional<LaunchActivation>& activation() const { return activation_; }

private:
    std::string text_;
    std::string url_;
    std::optional<LaunchActivation> activation_;
    Status status_ = Status::incomplete;
};

} // namespace kestrovane
