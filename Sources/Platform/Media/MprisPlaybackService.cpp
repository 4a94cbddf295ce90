/*
 * Fills a Music and a Spotify slot from the players on the bus, reads snapshots from them and
 * sends them controls. A reading takes slots the caller obtained earlier, while perform() and
 * seek() work the slots out anew, so they act on the players present at that moment. Each snapshot
 * joins the player's status with the current output device and the wall clock. Output device
 * requests go straight to the device client.
 */
#include "Platform/Media/MprisPlaybackService.hpp"

#include "KestrovaneShared/Time/Clock.hpp"
#include "MediaFeature/MediaPlaybackReply.hpp"
#include "Platform/Media/AutomationPermissionClient.hpp"

#include <limits>

namespace kestrovane {
namespace {

constexpr std::int64_t microsecondsPerSecond = 1'000'000;
// A track id that names no track: such a player can only seek relatively.
constexpr std::string_view noTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

std::string_view methodName(MediaPlaybackControl control) {
    switch (control) {
    case MediaPlaybackControl::previous:
        return "Previous";
    case MediaPlaybackControl::playPause:
        return "PlayPause";
    case MediaPlaybackControl::next:
        return "Next";
    }
    // Reached only by a value that is none of the enumerators.
    return "PlayPause";
}

} // namespace

MprisPlaybackService::MprisPlaybackService(MprisBus bus, MediaOutputDeviceClient outputDevices,
                                           MusicArtwork musicArtwork, const Clock& clock)
    : bus_(std::move(bus)), outputDevices_(std::move(outputDevices)), musicArtwork_(std::move(musicArtwork)),
      clock_(clock) {}

MprisPlayerSlots MprisPlaybackService::slots(const MusicDesktopID& music) const {
    auto names = bus_.busNames();
    if (!names) {
        return {};
    }
    // The names have to be used here before they are moved into the result below.
    const auto players = bus_.players(*names);
    return {
        .busNames = std::move(*names),
        .music = MprisPlayerChoice::choose(MediaPlaybackSource::music, players, music),
        .spotify = MprisPlayerChoice::choose(MediaPlaybackSource::spotify, players, music),
    };
}

std::optional<MediaPlaybackSnapshot> MprisPlaybackService::currentPlayback(const MprisPlayerSlots& slots,
                                                                           const CancellationToken& token) const {
    std::optional<MediaPlaybackSnapshot> fallback;
    // The order sets the priority: Music wins when both slots play, and also when neither does and
    // both can be read.
    for (const auto source : {MediaPlaybackSource::music, MediaPlaybackSource::spotify}) {
        const auto& chosen = slots[source];
        // Cancellation is checked between slots, not during a reading. A paused reading already
        // found is still returned.
        if (!chosen || token.isCancelled()) {
            continue;
        }
        const auto target = MprisPlayerChoice::playerName(chosen->busName).value_or("");
        // A slot that is not authorized is passed over before its player is asked for anything.
        if (AutomationPermissionClient::statusForBusNames(slots.busNames, target) !=
            AutomationPermissionStatus::authorized) {
            continue;
        }
        auto snapshot = reading(source, chosen->busName);
        if (!snapshot) {
            continue;
        }
        if (snapshot->isPlaying) {
            return snapshot;
        }
        if (!fallback) {
            fallback = std::move(snapshot);
        }
    }
    return fallback;
}

// The status is first written out as reply text so that MediaPlaybackReply can parse it. A silent
// player or a text that does not parse gives no snapshot.
std::optional<MediaPlaybackSnapshot> MprisPlaybackService::reading(MediaPlaybackSource source,
                                                                   const std::string& busName) const {
    const auto status = bus_.status(busName);
    if (!status) {
        return std::nullopt;
    }
    auto snapshot = MediaPlaybackReply::parse(MprisValues::playbackReplyText(source, *status), source,
                                              outputDevices_.current(), clock_.wallNow());
    // Artwork is looked up for the Music slot alone, and after parsing, since the lookup needs the
    // finished snapshot.
    if (snapshot && source == MediaPlaybackSource::music) {
        snapshot->artworkURL = musicArtwork_(*snapshot, busName);
    }
    return snapshot;
}

void MprisPlaybackService::perform(MediaPlaybackControl control, MediaPlaybackSource source,
                                   const MusicDesktopID& music) const {
    if (const auto chosen = slots(music)[source]) {
        (void)bus_.call(chosen->busName, std::string(methodName(control)));
    }
}

void MprisPlaybackService::seek(double seconds, MediaPlaybackSource source, const MusicDesktopID& music) const {
    const auto target = MediaPlaybackReply::seekTarget(seconds);
    // Keeps the multiplication below within 64 bits: a target above 9'223'372'036'854 seconds is
    // refused.
    if (!target || *target > std::numeric_limits<std::int64_t>::max() / microsecondsPerSecond) {
        return;
    }
    const auto chosen = slots(music)[source];
    if (!chosen) {
        return;
    }
    const auto status = bus_.status(chosen->busName);
    if (!status) {
        return;
    }
    const auto microseconds = *target * microsecondsPerSecond;
    // With a real track id the target is sent as an absolute position. Otherwise the distance is
    // sent: a target of 90 seconds with the player at 60'000'000 microseconds gives an offset of
    // 30'000'000.
    if (!status->trackID.empty() && status->trackID != noTrack) {
        bus_.setPosition(chosen->busName, status->trackID, microseconds);
    } else {
        bus_.seek(chosen->busName, microseconds - status->positionMicroseconds);
    }
}

std::vector<MediaPlaybackOutputDevice> MprisPlaybackService::availableOutputDevices() const {
    return outputDevices_.available();
}

bool MprisPlaybackService::setOutputDevice(std::uint32_t deviceID) const {
    return outputDevices_.select(deviceID);
}

} // namespace kestrovane
