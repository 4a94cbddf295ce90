#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The identifiers of the now-playing suggestion's palette actions.
namespace kestrovane::LauncherMediaActionID {

inline constexpr std::string_view openPlayer = "default:media-open-player";
inline constexpr std::string_view playPause = "media:play-pause";
inline constexpr std::string_view previous = "media:previous";
inline constexpr std::string_view next = "media:next";
inline constexpr std::string_view seekBackward = "media:seek-backward";
inline constexpr std::string_view seekForward = "media:seek-forward";
inline constexpr std::string_view outputDevicePrefix = "media:output-device:";

// The prefix followed by the identifier in decimal.
[[nodiscard]] std::string outputDevice(std::uint32_t id);
// The device of an output-device identifier: the whole rest must be a decimal
// unsigned 32-bit number. None for any other identifier.
[[nodiscard]] std::optional<std::uint32_t> outputDeviceID(std::string_view actionID);

} // namespace kestrovane::LauncherMediaActionID
