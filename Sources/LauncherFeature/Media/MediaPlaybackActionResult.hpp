#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// What a now-playing palette row does.
struct MediaPlaybackActionKind {
    struct OutputDevice {
        std::uint32_t id = 0;
        bool operator==(const OutputDevice&) const = default;
    };
    struct OpenPlayer {
        bool operator==(const OpenPlayer&) const = default;
    };
    struct PlayPause {
        bool operator==(const PlayPause&) const = default;
    };
    struct Previous {
        bool operator==(const Previous&) const = default;
    };
    struct Next {
        bool operator==(const Next&) const = default;
    };
    struct SeekBackward {
        bool operator==(const SeekBackward&) const = default;
    };
    struct SeekForward {
        bool operator==(const SeekForward&) const = default;
    };

    std::variant<OutputDevice, OpenPlayer, PlayPause, Previous, Next, SeekBackward, SeekForward> value;

    bool operator==(const MediaPlaybackActionKind&) const = default;
};

// One now-playing palette row.
struct MediaPlaybackActionResult {
    MediaPlaybackActionKind kind;
    std::string title{};
    std::string subtitle{};
    std::string systemImage{};
    std::optional<std::string> iconPath{};
    // In the command model's words: modifier words then a key word ("Cmd Left").
    std::optional<std::string> shortcut{};
    bool isActive = false; // drawn as the current choice
    bool dismissesLauncher = false;

    bool operator==(const MediaPlaybackActionResult&) const = default;
};

} // namespace kestrovane
