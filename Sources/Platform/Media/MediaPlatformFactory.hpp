#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "MediaFeature/MediaClients.hpp"
#include "MediaFeature/MediaOutputDeviceClient.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrovane {

class Clock;
class DesktopWorkspace;
class MainExecutor;
class UserDefaultsStore;
class WorkerPool;

// What the launcher is handed to read, drive and open the media players.
struct MediaPlatformDependencies {
    MediaPlaybackClient playback;
    MediaPlayerClient player;
    // For the now-playing card's artwork.
    MediaArtworkDataClient artworkData;
};

// Builds the live media clients once, at start-up, over MPRIS on the session bus.
namespace MediaPlatformFactory {

// The desktop-file id of the player that stands for Music; unset, the default
// handler of "audio/mpeg" does.
inline constexpr std::string_view musicPlayerKey = "MediaPlayback.musicPlayer";
// No D-Bus call waits longer for a player.
inline constexpr std::chrono::milliseconds callTimeout{2000};

struct Inputs {
    MainExecutor& main;
    const Clock& clock;
    const UserDefaultsStore& defaults;
    DesktopWorkspace& workspace;
    MediaOutputDeviceClient outputDevices;
    // The D-Bus connection the players are on.
    std::string busConnectionName;
    // Fetches artwork that players name by a web address.
    HTTPDataClient http;
    // Where the Music slot's artwork files are kept.
    std::filesystem::path artworkFolder;
};

// Player calls run one at a time off the UI thread; their results come back on `main`.
[[nodiscard]] MediaPlatformDependencies makeDependencies(Inputs inputs);

// Over the session bus and the session's sound server; artwork files are read on `pool`.
[[nodiscard]] MediaPlatformDependencies live(MainExecutor& main, const Clock& clock, const UserDefaultsStore& defaults,
                                             DesktopWorkspace& workspace, HTTPDataClient http, WorkerPool& pool);

} // namespace MediaPlatformFactory

} // namespace kestrovane
