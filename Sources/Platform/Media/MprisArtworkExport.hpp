#pragma once

#include "MediaFeature/MediaPlaybackValues.hpp"
#include "Platform/Media/MprisBus.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct HTTPDataClient;

// Copies the Music slot's artwork, as its player's `mpris:artUrl` names it, into a
// file for the artwork cache.
namespace MprisArtworkExport {

// No artwork file or download is larger.
inline constexpr std::int64_t maximumBytes = 12 * 1024 * 1024;

// Fetches an http(s) address, up to `maximumBytes`; blocks; none on any failure.
using Fetch = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& url)>;

// "track-changed" when `current` (the player's status now) plays another track than
// the snapshot; "ok" once its artwork (a regular file or a download, each up to
// `maximumBytes`) is in `file`; else "unavailable".
[[nodiscard]] std::string write(const MediaPlaybackSnapshot& snapshot, const std::optional<MprisPlayerStatus>& current,
                                const std::filesystem::path& file, const Fetch& fetch);

// The contents of a regular file of at most `maximumBytes`; none otherwise.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readArtworkFile(const std::filesystem::path& path);

// The absolute path a file:// artwork address names; none for any other address.
[[nodiscard]] std::optional<std::filesystem::path> artworkFilePath(const std::string& url);
// Whether artwork at this address is downloaded: http and https only.
[[nodiscard]] bool isWebArtwork(const std::string& url);

// Over the application's HTTP client, waiting at most a minute.
[[nodiscard]] Fetch fetchOver(HTTPDataClient http);

} // namespace MprisArtworkExport

} // namespace kestrovane
