/*
 * Turns the artwork address in a player's status into bytes and stores them in a file chosen by
 * the caller. write() first checks that the player is still on the snapshot's track, then reads a
 * local file or fetches a web address, and saves the bytes last. fetchOver() makes the
 * asynchronous HTTP client block, so its result must not be called on the thread that delivers
 * HTTP answers.
 */
#include "Platform/Media/MprisArtworkExport.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "KestrovaneShared/Processes/FileDescriptor.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

namespace kestrovane::MprisArtworkExport {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view filePrefix = "file://";

// Joins "A" and "B" as "A, B". The snapshot's artist text must be joined the same way, or no track
// with several artists would ever match.
std::string joinedArtists(const std::vector<std::string>& artists) {
    std::string joined;
    for (const auto& artist : artists) {
        joined += (joined.empty() ? "" : ", ") + artist;
    }
    return joined;
}

bool playsSnapshotTrack(const MprisPlayerStatus& status, const MediaPlaybackSnapshot& snapshot) {
    // An untitled track is compared under the Music source's name, so it matches a snapshot that
    // carries that name as its title.
    const auto title = status.title.empty() ? std::string(name(MediaPlaybackSource::music)) : status.title;
    return title == snapshot.title && joinedArtists(status.artists) == snapshot.artist &&
           status.album == snapshot.album;
}

std::optional<std::vector<std::uint8_t>> artwork(const std::string& url, const Fetch& fetch) {
    if (const auto path = artworkFilePath(url)) {
        return readArtworkFile(*path);
    }
    return isWebArtwork(url) ? fetch(url) : std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> artworkFilePath(const std::string& url) {
    if (!url.starts_with(filePrefix)) {
        return std::nullopt;
    }
    auto path = percentDecoded(url.substr(filePrefix.size()));
    return path.starts_with('/') ? std::optional<std::filesystem::path>(std::move(path)) : std::nullopt;
}

bool isWebArtwork(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::optional<std::vector<std::uint8_t>> readArtworkFile(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from hanging on a named pipe without a writer. The checks then use
    // the open descriptor, so they apply to the very file that is read.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    // The size is tested before the buffer is allocated; a file of exactly `maximumBytes` still
    // passes.
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maximumBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto count = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        // Zero means the file became shorter after its size was taken. Partial contents are
        // dropped, while a file that was empty from the start skips the loop and yields an empty
        // vector.
        if (count <= 0) {
            return std::nullopt;
        }
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

std::string write(const MediaPlaybackSnapshot& snapshot, const std::optional<MprisPlayerStatus>& current,
                  const std::filesystem::path& file, const Fetch& fetch) {
    if (!current) {
        return "unavailable";
    }
    if (!playsSnapshotTrack(*current, snapshot)) {
        return "track-changed";
    }
    const auto bytes = artwork(current->artURL, fetch);
    if (!bytes) {
        return "unavailable";
    }
    try {
        writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const std::exception& error) {
        // Only a copy of the player's artwork: the track shows without it.
        Logger("Media").warning(std::string("Could not keep the track's artwork: ") + error.what());
        return "unavailable";
    }
    return "ok";
}

Fetch fetchOver(HTTPDataClient http) {
    return [http = std::move(http)](const std::string& url) -> std::optional<std::vector<std::uint8_t>> {
        // Shared with the callback, which may still run after the wait below has given up and this
        // function has returned.
        auto promise = std::make_shared<std::promise<std::optional<std::vector<std::uint8_t>>>>();
        auto result = promise->get_future();
        const CancellationToken token;
        http.data({.url = url, .timeout = 60s}, maximumBytes, token, [promise](HTTPDataResult outcome) {
            auto* response = std::get_if<HTTPDataResponse>(&outcome);
            promise->set_value(response ? std::optional(std::move(response->body)) : std::nullopt);
        });
        // The wait has its own limit, so the worker is released even if no answer comes.
        // Cancelling tells the client that the result is no longer wanted.
        if (result.wait_for(60s) != std::future_status::ready) {
            token.cancel();
            return std::nullopt;
        }
        return result.get();
    };
}

} // namespace kestrovane::MprisArtworkExport
