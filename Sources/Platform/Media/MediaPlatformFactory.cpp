/*
 * Builds the clients that read, drive and open media players around one shared MediaPlatform.
 * Player calls go through its single-threaded queue, and their completions return through the main
 * executor. A playback reading finds the players, records their desktop entries and then takes the
 * snapshot. The player client works from those recorded entries, so it depends on readings having
 * been made. The configured Music player is read from the defaults when a call is made and
 * resolved to a desktop id inside the job.
 */
#include "Platform/Media/MediaPlatformFactory.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Files/ApplicationFolders.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"
#include "Platform/Media/MediaArtworkData.hpp"
#include "Platform/Media/MediaPlayerApplications.hpp"
#include "Platform/Media/MprisArtworkExport.hpp"
#include "Platform/Media/MprisPlaybackService.hpp"
#include "Platform/Media/MusicArtworkCache.hpp"
#include "Platform/Media/MusicPlayerEntry.hpp"
#include "Platform/Modules/AudioOutputBackendModule.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"
#include "Platform/Workspace/OpenerFailure.hpp"

#include <QDBusConnection>

#include <memory>

namespace kestrovane::MediaPlatformFactory {
namespace {

namespace fs = std::filesystem;

// Spotify's own package installs this entry.
constexpr std::string_view spotifyDesktopFileID = "spotify.desktop";

// Everything the clients share; they are copied freely and keep it alive.
struct MediaPlatform {
    // Moves the output devices, HTTP client and artwork folder out of `inputs`, which the caller
    // must not use for them afterwards. The connection name is copied instead, because two
    // MprisBus objects are built from it: one for the service and one for the artwork callback.
    explicit MediaPlatform(Inputs& inputs)
        : main(inputs.main), defaults(inputs.defaults), workspace(inputs.workspace),
          artwork(std::move(inputs.artworkFolder), inputs.clock, isDecodableImage, makeUuidString),
          service(MprisBus(inputs.busConnectionName, callTimeout), std::move(inputs.outputDevices),
                  musicArtwork(MprisBus(inputs.busConnectionName, callTimeout),
                               MprisArtworkExport::fetchOver(std::move(inputs.http))),
                  inputs.clock),
          applications(inputs.workspace) {}

    // Runs on the queue, so the cache sees one reading at a time.
    [[nodiscard]] MprisPlaybackService::MusicArtwork musicArtwork(MprisBus bus, MprisArtworkExport::Fetch fetch) {
        // Captures a bare `this`, which holds because the callback is kept by `service`, a member
        // of the same object, and the platform is built in place and never moved.
        return [this, bus = std::move(bus), fetch = std::move(fetch)](const MediaPlaybackSnapshot& snapshot,
                                                                      const std::string& busName) {
            return artwork.artworkURL(snapshot, [&](const MediaPlaybackSnapshot& track, const fs::path& file) {
                // The player's status is asked for at the moment of writing, not taken from the
                // snapshot. If the player has moved on to another track, write() answers
                // "track-changed" instead of saving the new track's picture under the old one.
                return MprisArtworkExport::write(track, bus.status(busName), file, fetch);
            });
        };
    }

    static bool isDecodableImage(const fs::path& file) {
        // A file whose size cannot be read, or with a zero width or height, does not count as an
        // image.
        const auto size = BoundedImageReader(file.string()).size();
        return size && size->width() > 0 && size->height() > 0;
    }

    // Read on the UI thread; the desktop's default is looked up off it.
    [[nodiscard]] MprisPlaybackService::MusicDesktopID configuredMusicPlayer() const {
        return defaults.stringValue(musicPlayerKey);
    }
    // Stores which application stands for each slot, for the player client to use later. It runs
    // inside a reading's job, on the queue.
    void record(const MprisPlayerSlots& slots, const MprisPlaybackService::MusicDesktopID& music) {
        const auto entry = [](const std::optional<MprisPlayer>& player) -> std::optional<std::string> {
            // An MPRIS desktop entry comes without its suffix, so "vlc" becomes "vlc.desktop". A
            // player that reports an empty entry is treated like no player, since ".desktop" alone
            // would name nothing.
            if (!player || player->desktopEntry.empty()) {
                return std::nullopt;
            }
            return player->desktopEntry + ".desktop";
        };
        // For Music, the configured or default id wins over the entry of the player that was
        // found. With neither, nothing is recorded and opening Music reports that there is no
        // player.
        applications.record(MediaPlaybackSource::music, music ? music : entry(slots.music));
        // Spotify falls back to its package's entry, so it can still be opened while it is not
        // running and has no entry on the bus.
        applications.record(MediaPlaybackSource::spotify,
                            entry(slots.spotify).value_or(std::string(spotifyDesktopFileID)));
    }

    // The executor, defaults and workspace belong to the caller and must outlive every copy of the
    // clients.
    MainExecutor& main;
    const UserDefaultsStore& defaults;
    DesktopWorkspace& workspace;
    // Declared before `service`, whose artwork callback uses it, so it is built first and
    // destroyed later.
    MusicArtworkCache artwork;
    MprisPlaybackService service;
    MediaPlayerApplications applications;
    // Last, so it is drained and joined while everything its jobs use still exists.
    ThreadWorkerPool queue{1};
};

// Runs `work` on the platform's queue and hands its result to `completion` on the main executor.
// The token is a new one that nobody else holds, so a queued job cannot be cancelled from outside.
template <typename Result>
void inBackground(const std::shared_ptr<MediaPlatform>& platform, std::function<Result(MediaPlatform&)> work,
                  OnceCallable<void(Result)> completion) {
    runInBackground<Result>(
        platform->queue, platform->main, CancellationToken(),
        // Not shared: the last owner must never be a job on the queue it would join.
        [&platform = *platform, work = std::move(work)](const CancellationToken&) { return work(platform); },
        std::move(completion));
}

// Gives work without a result a dummy `true`, because the background helper passes a value to its
// completion. The completion therefore says that the command has run, not that the player obeyed
// it.
void commandInBackground(const std::shared_ptr<MediaPlatform>& platform, std::function<void(MediaPlatform&)> work,
                         OnceCallable<void()> completion) {
    inBackground<bool>(
        platform,
        [work = std::move(work)](MediaPlatform& platform) {
            work(platform);
            return true;
        },
        [completion = std::move(completion)](bool) mutable { completion(); });
}

MediaPlaybackClient playbackClient(const std::shared_ptr<MediaPlatform>& platform) {
    return {
        .currentPlayback =
            [platform](MediaPlaybackClient::ReadingCompletion completion) {
                inBackground<std::optional<MediaPlaybackSnapshot>>(
                    platform,
                    [configured = platform->configuredMusicPlayer()](MediaPlatform& platform) {
                        const auto music = musicPlayerDesktopID(configured);
                        // The same slots feed both the record and the snapshot, so the two
                        // describe the same set of players.
                        const auto slots = platform.service.slots(music);
                        platform.record(slots, music);
                        return platform.service.currentPlayback(slots, CancellationToken());
                    },
                    std::move(completion));
            },
        .perform =
            [platform](MediaPlaybackControl control, MediaPlaybackSource source, OnceCallable<void()> completion) {
                commandInBackground(
                    platform,
                    [control, source, configured = platform->configuredMusicPlayer()](MediaPlatform& platform) {
                        // The Music id is resolved again for each command, so a changed setting
                        // applies from the next call, without waiting for a new reading.
                        platform.service.perform(control, source, musicPlayerDesktopID(configured));
                    },
                    std::move(completion));
            },
        .seek =
            [platform](double position, MediaPlaybackSource source, OnceCallable<void()> completion) {
                commandInBackground(
                    platform,
                    [position, source, configured = platform->configuredMusicPlayer()](MediaPlatform& platform) {
                        platform.service.seek(position, source, musicPlayerDesktopID(configured));
                    },
                    std::move(completion));
            },
        .availableOutputDevices = [platform] { return platform->service.availableOutputDevices(); },
        .setOutputDevice =
            [platform](std::uint32_t deviceID, OnceCallable<void(bool)> completion) {
                // Unlike the player commands, this passes the service's own answer on to the
                // caller. The device list above it is read directly on the caller's thread,
                // without the queue.
                inBackground<bool>(
                    platform,
                    [deviceID](MediaPlatform& platform) { return platform.service.setOutputDevice(deviceID); },
                    std::move(completion));
            },
    };
}

MediaPlayerClient playerClient(const std::shared_ptr<MediaPlatform>& platform) {
    return {
        .applicationPath = [platform](MediaPlaybackSource source) { return platform->applications.path(source); },
        .activate =
            [platform](MediaPlaybackSource source) {
                // With no id recorded the answer is false and the workspace is not asked.
                const auto id = platform->applications.desktopFileID(source);
                return id && platform->workspace.activateRunningApplication(*id);
            },
        .open =
            [platform](MediaPlaybackSource source, MediaPlayerClient::OpenCompletion completion) {
                // The result is an error text to show; none means that the launch call raised no
                // error.
                inBackground<std::optional<std::string>>(
                    platform,
                    [source](MediaPlatform& platform) -> std::optional<std::string> {
                        // The path is read inside the job, not when open is called, so a reading
                        // queued earlier has already recorded its entries.
                        const auto path = platform.applications.path(source);
                        if (!path) {
                            // Music is a role that different applications can fill, so its message
                            // is a fixed text. The other source is reported by its name.
                            return source == MediaPlaybackSource::music ? std::string(noMusicPlayer)
                                                                        : OpenerFailure::notInstalled(name(source));
                        }
                        try {
                            platform.workspace.launchApplication(*path, {});
                            return std::nullopt;
                        } catch (const DesktopWorkspaceError& error) {
                            // The workspace's error becomes the result text here, so it does not
                            // escape the job on the worker thread.
                            return error.what();
                        }
                    },
                    std::move(completion));
            },
    };
}

} // namespace

MediaPlatformDependencies makeDependencies(Inputs inputs) {
    // `inputs` is this function's own copy, so the platform may move from it. After the return
    // only the clients' functions hold the platform, and it goes away with the last of them.
    const auto platform = std::make_shared<MediaPlatform>(inputs);
    return {.playback = playbackClient(platform), .player = playerClient(platform), .artworkData = {}};
}

MediaPlatformDependencies live(MainExecutor& main, const Clock& clock, const UserDefaultsStore& defaults,
                               DesktopWorkspace& workspace, HTTPDataClient http, WorkerPool& pool) {
    // `artworkData` comes back empty from this call and is filled in below. The HTTP client is
    // copied into the inputs so that the original can still be moved into the artwork client.
    auto dependencies = makeDependencies({
        .main = main,
        .clock = clock,
        .defaults = defaults,
        .workspace = workspace,
        .outputDevices = AudioServerLink::clientOpeningOnFirstUse(
            AudioOutputBackendModule::sessions(AudioOutputBackendModule::live()), main),
        .busConnectionName = QDBusConnection::sessionBus().name().toStdString(),
        .http = http,
        .artworkFolder = ApplicationFolders::live().caches / "NowPlaying",
    });
    dependencies.artworkData = MediaArtworkData::live(std::move(http), pool, main);
    return dependencies;
}

} // namespace kestrovane::MediaPlatformFactory
