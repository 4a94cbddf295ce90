#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "MediaFeature/MediaOutputDeviceClient.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"
#include "Platform/Media/MprisBus.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class Clock;

// The players standing in the two slots at one moment.
struct MprisPlayerSlots {
    std::vector<std::string> busNames{};
    std::optional<MprisPlayer> music{};
    std::optional<MprisPlayer> spotify{};

    [[nodiscard]] const std::optional<MprisPlayer>& operator[](MediaPlaybackSource source) const {
        return source == MediaPlaybackSource::music ? music : spotify;
    }
};

// Reads and drives the two player slots over MPRIS. Every call blocks on the bus
// (each D-Bus call bounded by its time-out), so it runs off the UI thread. The
// service holds no state of its own.
class MprisPlaybackService {
public:
    // The desktop-file id of the user's music player, or none to take any player.
    using MusicDesktopID = std::optional<std::string>;

    // The file URL of the Music slot's artwork for a reading of the player on `busName`.
    using MusicArtwork =
        std::function<std::optional<std::string>(const MediaPlaybackSnapshot& snapshot, const std::string& busName)>;

    MprisPlaybackService(MprisBus bus, MediaOutputDeviceClient outputDevices, MusicArtwork musicArtwork,
                         const Clock& clock);

    // Who is on the bus now; no players when the bus does not answer.
    [[nodiscard]] MprisPlayerSlots slots(const MusicDesktopID& music) const;
    // The reading of the player that plays; failing that, of the first paused one.
    [[nodiscard]] std::optional<MediaPlaybackSnapshot> currentPlayback(const MprisPlayerSlots& slots,
                                                                       const CancellationToken& token) const;
    // Nothing happens when the slot has no player.
    void perform(MediaPlaybackControl control, MediaPlaybackSource source, const MusicDesktopID& music) const;
    // A target that is not finite or too large for the bus is not sent.
    void seek(double seconds, MediaPlaybackSource source, const MusicDesktopID& music) const;

    [[nodiscard]] std::vector<MediaPlaybackOutputDevice> availableOutputDevices() const;
    [[nodiscard]] bool setOutputDevice(std::uint32_t deviceID) const;

private:
    [[nodiscard]] std::optional<MediaPlaybackSnapshot> reading(MediaPlaybackSource source,
                                                               const std::string& busName) const;

    MprisBus bus_;
    MediaOutputDeviceClient outputDevices_;
    MusicArtwork musicArtwork_;
    const Clock& clock_;
};

} // namespace kestrovane
