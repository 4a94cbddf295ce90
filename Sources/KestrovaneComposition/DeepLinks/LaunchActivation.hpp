#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// How the start that hands a URL to the running instance was launched: a plain start
// (no link among its arguments) is the launcher's hot key where the desktop runs the
// program on it, and the desktop's activation token lets the running instance take
// the focus for the window it shows. Travels as one line after the URL.
struct LaunchActivation {
    static constexpr std::size_t maximumTokenBytes = 255;

    bool isPlainStart = false;
    std::optional<std::string> token;

    // The token from XDG_ACTIVATION_TOKEN (Wayland), else DESKTOP_STARTUP_ID (X11);
    // a token that is not printable ASCII without spaces, or too long, is dropped.
    [[nodiscard]] static LaunchActivation ofThisStart(const std::vector<std::string>& arguments);

    // "plain" or "link", then a space and the token when there is one.
    [[nodiscard]] std::string line() const;
    // None unless `line` is exactly such a line.
    [[nodiscard]] static std::optional<LaunchActivation> parse(std::string_view line);

    bool operator==(const LaunchActivation&) const = default;
};

} // namespace kestrovane
