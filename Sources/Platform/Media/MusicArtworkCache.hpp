#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "MediaFeature/MediaPlaybackValues.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kestrovane {

// The Music slot's artwork as files named after the track in the user's cache
// folder, with the recent outcomes remembered in memory: a track without artwork is
// not asked about again for a minute.
class MusicArtworkCache {
public:
    // Writes the current track's artwork into the file; answers "ok", "track-changed"
    // (the player moved on from the snapshot's track) or "unavailable".
    using Export = std::function<std::string(const MediaPlaybackSnapshot& snapshot, const std::filesystem::path& file)>;
    // Whether the file decodes as an image of at least one pixel.
    using Validate = std::function<bool(const std::filesystem::path& file)>;

    static constexpr std::size_t maxEntryCount = 16;
    static constexpr std::chrono::seconds unavailableTTL{60};
    // Files kept beside the newest after an export.
    static constexpr std::size_t keptFileCount = 11;

    MusicArtworkCache(std::filesystem::path folder, const Clock& clock, Validate validate,
                      std::function<std::string()> makeUUID);

    // The artwork's file URL, or none; `exportArtwork` runs only when the track's
    // file is neither remembered nor valid on disk. Blocks on files and the player.
    [[nodiscard]] std::optional<std::string> artworkURL(const MediaPlaybackSnapshot& snapshot,
                                                        const Export& exportArtwork);

    // Title, artist, album and duration joined by the unit separator (code 31).
    [[nodiscard]] static std::string trackKey(const MediaPlaybackSnapshot& snapshot);
    // "music-" + the key's SHA-256 in hex + "-artwork".
    [[nodiscard]] static std::string fileName(const std::string& trackKey);

private:
    enum class Outcome { available, unavailable, retryLater };
    struct Entry {
        std::optional<std::filesystem::path> file; // none: the track has no artwork
        WallTime storedAt;
    };

    [[nodiscard]] Outcome load(const MediaPlaybackSnapshot& snapshot, const std::filesystem::path& file,
                               const Export& exportArtwork);
    void prune(const std::filesystem::path& newest) const;
    void store(const std::string& key, std::optional<std::filesystem::path> file);

    std::filesystem::path folder_;
    const Clock& clock_;
    Validate validate_;
    std::function<std::string()> makeUUID_;
    std::mutex mutex_;
    std::map<std::string, Entry> values_;
};

} // namespace kestrovane
