/*
 * Finds or makes an artwork file for a track and returns its file URL. A lookup goes from the
 * entries in memory to a file already on disk and last to the export callback, which writes to a
 * temporary file that is validated and then renamed. Failed attempts are remembered for a while so
 * that they are not repeated on each call. After a new export, older cache files are pruned.
 */
#include "Platform/Media/MusicArtworkCache.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "KestrovaneShared/Text/SHA256Digest.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view finalPrefix = "music-";
constexpr std::string_view finalSuffix = "-artwork";
constexpr std::string_view temporaryPrefix = "music-artwork-";
constexpr std::string_view temporarySuffix = ".tmp";

// Upper-case digits do not count, so a file whose name holds them is never pruned.
bool isHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char character) {
        return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f');
    });
}

// Only the cache's own files are ever pruned; anything else in the folder stays.
bool isCacheFileName(std::string_view name) {
    // Temporary names are tested first because they too start with "music-". They hold a
    // 36-character UUID, 54 characters in all; final names hold the 64 hex digits of a SHA-256, 78
    // in all.
    if (name.starts_with(temporaryPrefix) && name.ends_with(temporarySuffix)) {
        return name.size() == temporaryPrefix.size() + 36 + temporarySuffix.size();
    }
    return name.starts_with(finalPrefix) && name.ends_with(finalSuffix) &&
           name.size() == finalPrefix.size() + 64 + finalSuffix.size() && isHex(name.substr(finalPrefix.size(), 64));
}

// The folder exists, is a real folder (a symlink in its place is not followed) and is ours alone.
bool ensurePrivateFolder(const fs::path& folder) {
    try {
        createPrivateDirectories(folder);
    } catch (const std::exception&) {
        return false;
    }
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

} // namespace

MusicArtworkCache::MusicArtworkCache(fs::path folder, const Clock& clock, Validate validate,
                                     std::function<std::string()> makeUUID)
    : folder_(std::move(folder)), clock_(clock), validate_(std::move(validate)), makeUUID_(std::move(makeUUID)) {}

std::string MusicArtworkCache::trackKey(const MediaPlaybackSnapshot& snapshot) {
    // The separator keeps neighbouring fields from running together: title "AB" with artist "C"
    // and title "A" with artist "BC" give different keys.
    constexpr char unitSeparator = '\x1f';
    return snapshot.title + unitSeparator + snapshot.artist + unitSeparator + snapshot.album + unitSeparator +
           doubleText(snapshot.duration);
}

// Hashing gives a name of fixed length without slashes, whatever the title contains.
std::string MusicArtworkCache::fileName(const std::string& trackKey) {
    return std::string(finalPrefix) + SHA256Digest::of(trackKey).hexString() + std::string(finalSuffix);
}

std::optional<std::string> MusicArtworkCache::artworkURL(const MediaPlaybackSnapshot& snapshot,
                                                         const Export& exportArtwork) {
    const auto key = trackKey(snapshot);
    // Held through the export as well, so a second caller waits and then finds the stored entry
    // instead of exporting the same track again.
    std::lock_guard lock(mutex_);
    if (const auto found = values_.find(key); found != values_.end()) {
        const auto& entry = found->second;
        // An entry without a file answers until its time is up. One with a file has no age limit,
        // but the file must still exist; otherwise the entry is dropped and loaded anew.
        if (!entry.file && clock_.wallNow() - entry.storedAt < unavailableTTL) {
            return std::nullopt;
        }
        std::error_code error;
        if (entry.file && fs::exists(*entry.file, error)) {
            return fileURL(entry.file->string());
        }
        values_.erase(found);
    }
    const auto file = folder_ / fileName(key);
    switch (load(snapshot, file, exportArtwork)) {
    case Outcome::available:
        store(key, file);
        return fileURL(file.string());
    case Outcome::unavailable:
        store(key, std::nullopt);
        return std::nullopt;
    // Nothing is stored, so the next call tries again at once.
    case Outcome::retryLater:
        return std::nullopt;
    }
    return std::nullopt;
}

MusicArtworkCache::Outcome MusicArtworkCache::load(const MediaPlaybackSnapshot& snapshot, const fs::path& file,
                                                   const Export& exportArtwork) {
    if (!ensurePrivateFolder(folder_)) {
        return Outcome::unavailable;
    }
    // A valid file from an earlier run is used without an export.
    if (validate_(file)) {
        return Outcome::available;
    }
    removeQuietly(file);
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // readers never see a half-written final file.
    const auto temporary = folder_ / (std::string(temporaryPrefix) + makeUUID_() + std::string(temporarySuffix));
    const auto answer = exportArtwork(snapshot, temporary);
    // The export may have caught another track's artwork, so its file is dropped without marking
    // this track as unavailable.
    if (answer == "track-changed") {
        removeQuietly(temporary);
        return Outcome::retryLater;
    }
    if (answer != "ok" || !validate_(temporary)) {
        removeQuietly(temporary);
        return Outcome::unavailable;
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        removeQuietly(temporary);
        // Even after a failed rename, a valid file may stand under the final name.
        return validate_(file) ? Outcome::available : Outcome::unavailable;
    }
    prune(file);
    return Outcome::available;
}

void MusicArtworkCache::prune(const fs::path& newest) const {
    struct Item {
        fs::path path;
        fs::file_time_type modified;
    };
    std::vector<Item> items;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const auto name = entry.path().filename().string();
        // The newest file is left out of the count, so up to keptFileCount others remain beside
        // it. Leftover temporary files are counted and removed like final ones.
        if (entry.path() == newest || !isCacheFileName(name)) {
            continue;
        }
        std::error_code timeError;
        const auto modified = entry.last_write_time(timeError);
        // A file whose time cannot be read ranks as the oldest and goes first.
        items.push_back({entry.path(), timeError ? fs::file_time_type::min() : modified});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& lhs, const Item& rhs) { return lhs.modified > rhs.modified; });
    for (std::size_t index = keptFileCount; index < items.size(); ++index) {
        removeQuietly(items[index].path);
    }
}

void MusicArtworkCache::store(const std::string& key, std::optional<fs::path> file) {
    values_[key] = {std::move(file), clock_.wallNow()};
    // Drops entries from memory only; their files stay on disk and can be found again by name.
    while (values_.size() > maxEntryCount) {
        const auto oldest = std::min_element(values_.begin(), values_.end(), [](const auto& lhs, const auto& rhs) {
            return lhs.second.storedAt < rhs.second.storedAt;
        });
        values_.erase(oldest);
    }
}

} // namespace kestrovane
