/*
 * Keeps the clipboard history list, its images and a cache of remote previews on disk. Public
 * methods only submit jobs to a serial queue; the jobs work on a shared `State` and post their
 * results to the main executor. Scheduled writes gather in one pending snapshot until a short
 * window ends, while an immediate write closes that window and flushes at once. Revisions decide
 * which list or preview request is out of date, and images are deleted only when the list that
 * dropped them is on disk.
 */
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"

#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/FileSetAside.hpp"
#include "KestrovaneShared/Files/SaveFailure.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

const Logger& clipboardHistoryLogger() {
    static const Logger instance("clipboard");
    return instance;
}

// Missing and unreadable are kept apart because a missing file may simply be written, whereas an
// unreadable one has to be moved away first.
enum class FileReading { missing, unreadable, read };

// What reading the history file found; `why` says what is wrong with an unreadable one.
struct HistoryReading {
    FileReading outcome = FileReading::missing;
    std::vector<ClipboardHistoryEntry> entries;
    std::string why;
};

HistoryReading readHistory(const fs::path& path) {
    std::error_code error;
    // The link itself is checked, not its target, so a dangling symbolic link counts as present
    // and is then reported as unreadable, not missing.
    if (!fs::exists(fs::symlink_status(path, error))) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    // Streaming a buffer that yields no characters sets the fail bit, so an empty file is also
    // unreadable.
    if (!file || !(contents << file.rdbuf())) {
        return {.outcome = FileReading::unreadable, .entries = {}, .why = "it cannot be opened or read"};
    }
    auto decoded = ClipboardHistoryFile::decoded(contents.str());
    if (!decoded) {
        // `accept` checks syntax only, so it separates well-formed JSON that did not decode from
        // text that is not JSON at all.
        return {.outcome = FileReading::unreadable,
                .entries = {},
                .why = nlohmann::json::accept(contents.str()) ? "it holds entries this version cannot read"
                                                              : "it is not valid JSON"};
    }
    return {.outcome = FileReading::read, .entries = std::move(*decoded), .why = {}};
}

// Names that are not bare are skipped, and a failed removal is ignored, so a file that is already
// gone does not stop the rest.
void removeFiles(const fs::path& folder, const std::vector<std::string>& filenames) {
    for (const auto& filename : filenames) {
        if (ClipboardHistoryRepository::isBareFilename(filename)) {
            std::error_code ignored;
            fs::remove(folder / filename, ignored);
        }
    }
}

} // namespace

// Touched only by jobs on the repository's queue, one at a time, except the
// references set at construction.
struct ClipboardHistoryRepository::State {
    State(ClipboardHistoryStorageLocations locations, MainExecutor& main, const Clock& clock, Saving saving)
        : locations(std::move(locations)), main(main), clock(clock), saving(std::move(saving)) {}

    ClipboardHistoryStorageLocations locations;
    MainExecutor& main;
    const Clock& clock;
    const Saving saving;
    ToldSaveFailures told;

    // The list known to be on disk. It stays unset until a read or a write succeeds, and unset
    // equals no list, so the first flush writes even an empty one.
    std::optional<std::vector<ClipboardHistoryEntry>> lastPersistedEntries;
    // Starts below 0 so that a first request with revision 0 is accepted.
    std::int64_t latestRevision = -1;
    std::int64_t latestPreviewRevision = -1;
    std::optional<ClipboardHistoryPersistenceSnapshot> pendingSnapshot;
    // Gathers names over several requests until a flush finds the matching list on disk.
    std::set<std::string> pendingImageDeletionFilenames;
    // Set exactly while a write window is open.
    std::optional<CancellationToken> flushTask;
    // Numbers the windows, so that the late end of a closed one can be told from the end of the
    // current one.
    std::uint64_t flushWindow = 0;

    // Whether `snapshot` is accepted as the pending one.
    bool accept(ClipboardHistoryPersistenceSnapshot& snapshot, std::set<std::string>& imageDeletions) {
        // Merged before the revision check: the images named by an outdated request still have to
        // go, and wait here for the next flush.
        pendingImageDeletionFilenames.merge(imageDeletions);
        // An equal revision passes. After revision 5, another 5 replaces the pending snapshot, but
        // a 4 is refused.
        if (snapshot.revision < latestRevision) {
            return false;
        }
        latestRevision = snapshot.revision;
        pendingSnapshot = std::move(snapshot);
        return true;
    }

    // The list on disk, empty when the file is missing or cannot be read. A file that
    // exists but cannot be read is set aside and told, never replaced.
    std::vector<ClipboardHistoryEntry> load() {
        auto reading = readHistory(locations.historyFile());
        switch (reading.outcome) {
        case FileReading::read:
            // Copied, since the same entries are moved out to the caller below.
            lastPersistedEntries = reading.entries;
            break;
        case FileReading::unreadable:
            (void)setAside(reading.why);
            break;
        case FileReading::missing:
            break;
        }
        return std::move(reading.entries);
    }

    // Until a file that could not be read is set aside, nothing is written over it.
    bool readyToWrite() {
        // A successful read or write earlier on means the file needs no second look.
        if (lastPersistedEntries) {
            return true;
        }
        // Reached when nothing was loaded yet or the load found no usable file. A missing or
        // readable file may be written over; an unreadable one only once it has been moved.
        const auto reading = readHistory(locations.historyFile());
        return reading.outcome != FileReading::unreadable || setAside(reading.why);
    }

    bool setAside(std::string_view why) {
        return setUnreadableFileAside(locations.historyFile(), why, clock.wallNow(),
                                      {.logger = clipboardHistoryLogger(), .what = "the clipboard history"},
                                      [this](const SetAsideFile& kept) {
                                          // This handler runs on the queue, so the user's callback
                                          // is copied and posted to the main executor.
                                          if (saving.onSetAside) {
                                              main.post([tell = saving.onSetAside, kept] { tell(kept); });
                                          }
                                      });
    }

    bool write(const std::vector<ClipboardHistoryEntry>& entries) {
        // Encoded before the file is checked, so a list that cannot be encoded does not cause an
        // old file to be moved aside.
        const auto encoded = ClipboardHistoryFile::encoded(entries);
        if (!encoded) {
            return false;
        }
        if (!readyToWrite()) {
            clipboardHistoryLogger().error(
                "Could not save the clipboard history: its unreadable file could not be moved aside");
            tell({{}, "its unreadable file could not be moved aside"});
            return false;
        }
        return store(locations.historyFile(), *encoded, Kept::history);
    }

    // What a file holds: the history and its images are told when they cannot be
    // written, and only the history's success ends a failure; a downloaded preview
    // is only a cache.
    enum class Kept { history, image, cache };

    bool store(const fs::path& file, std::string_view contents, Kept kept) {
        try {
            // Done on every write because folders can vanish in between:
            // `clearRemoteImagePreviews` removes the whole previews folder.
            createPrivateDirectories(file.parent_path());
            saving.write(file, contents);
        } catch (const std::exception& error) {
            if (kept == Kept::cache) {
                clipboardHistoryLogger().warning(fmt::format("Could not keep an image preview: {}", error.what()));
            } else {
                clipboardHistoryLogger().error(fmt::format("Could not save the clipboard history: {}", error.what()));
                tell(SaveFailure::of(error));
            }
            return false;
        }
        if (kept == Kept::history) {
            told.saveSucceeded();
        }
        return true;
    }

    void tell(const SaveFailure& failure) {
        // `markTold` comes first, so the failure is recorded even when no handler is set.
        if (told.markTold(failure) && saving.onFailure) {
            main.post([onFailure = saving.onFailure, reason = failure.reason] { onFailure(reason); });
        }
    }

    bool storeImage(const fs::path& folder, const std::string& filename, const std::vector<std::uint8_t>& data,
                    Kept kept) {
        // A name that is not bare gives false before anything is written, logged or told.
        return ClipboardHistoryRepository::isBareFilename(filename) &&
               store(folder / filename, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                     kept);
    }

    // Brings the disk in line with the pending snapshot in a fixed order: list, then image
    // deletions, then preview sweep.
    void flushPendingSnapshot() {
        // Closes the window before the early return too; otherwise `schedulePersist` would believe
        // one was still open and start no timer.
        flushTask.reset();
        if (!pendingSnapshot) {
            return;
        }
        // Taken out whether or not the write succeeds. A failed list is not retried by itself; the
        // next request carries the whole list again.
        auto snapshot = std::move(*pendingSnapshot);
        pendingSnapshot.reset();
        // An unchanged list is not rewritten, and a failed write leaves `lastPersistedEntries`
        // describing the older list.
        if (lastPersistedEntries != snapshot.entries && write(snapshot.entries)) {
            lastPersistedEntries = snapshot.entries;
        }
        // Until this list is on disk, the older file may still refer to the images. If the write
        // fails, the names stay pending for a later flush.
        if (lastPersistedEntries == snapshot.entries && !pendingImageDeletionFilenames.empty()) {
            removeFiles(locations.imagesFolder(),
                        {pendingImageDeletionFilenames.begin(), pendingImageDeletionFilenames.end()});
            pendingImageDeletionFilenames.clear();
        }
        // Runs even after a failed write.
        sweep(snapshot.activeRemoteImageFilenames, snapshot.previewRevision);
    }

    // Clears, sweeps and flushes share this one counter. After a clear at revision 4, a sweep at 3
    // is dropped and one at 4 runs.
    bool acceptPreviewRevision(std::int64_t revision) {
        if (revision < latestPreviewRevision) {
            return false;
        }
        latestPreviewRevision = revision;
        return true;
    }

    void sweep(const std::set<std::string>& keeping, std::int64_t revision) {
        if (!acceptPreviewRevision(revision)) {
            return;
        }
        std::error_code error;
        fs::directory_iterator items(locations.remotePreviewsFolder(), error);
        // A folder that does not exist ends here as well: there is nothing to sweep.
        if (error) {
            return;
        }
        // Collected first, because removing entries while iterating leaves it unspecified what the
        // iterator still returns.
        std::vector<fs::path> unused;
        for (const auto& item : items) {
            if (!keeping.contains(item.path().filename().string())) {
                unused.push_back(item.path());
            }
        }
        for (const auto& path : unused) {
            fs::remove_all(path, error);
        }
    }
};

ClipboardHistoryRepository::ClipboardHistoryRepository(ClipboardHistoryStorageLocations locations, WorkerPool& pool,
                                                       MainExecutor& main, const Clock& clock, Saving saving)
    : state_(std::make_shared<State>(std::move(locations), main, clock, std::move(saving))), queue_(pool) {}

ClipboardHistoryRepository::~ClipboardHistoryRepository() = default;

// Joining a folder with an absolute path discards the folder, and ".." climbs out of it; refusing
// both keeps each joined path directly inside its folder.
bool ClipboardHistoryRepository::isBareFilename(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

void ClipboardHistoryRepository::loadEntries(OnceCallable<void(std::vector<ClipboardHistoryEntry>)> completion) {
    // Jobs capture the shared state and not `this`, since the repository may be destroyed before
    // they run.
    queue_.submit([state = state_, completion = std::move(completion)]() mutable {
        auto entries = state->load();
        state->main.post([completion = std::move(completion), entries = std::move(entries)]() mutable {
            completion(std::move(entries));
        });
    });
}

void ClipboardHistoryRepository::schedulePersist(ClipboardHistoryPersistenceSnapshot snapshot,
                                                 std::set<std::string> imageDeletions) {
    queue_.submit([state = state_, snapshot = std::move(snapshot), imageDeletions = std::move(imageDeletions),
                   windowEnded = weakFactory_.bind(&ClipboardHistoryRepository::writeWindowEnded)]() mutable {
        // `accept` must come first: with a window already open, the newer snapshot still has to
        // replace the pending one. Requests at 0 ms and 50 ms thus give one write, about 120 ms
        // after the first, holding the second list.
        if (!state->accept(snapshot, imageDeletions) || state->flushTask) {
            return;
        }
        const auto window = ++state->flushWindow;
        // The timer fires on the main executor, so it only reports the window's number; the flush
        // itself goes back through the queue.
        state->flushTask = state->main.postAfter(writeWindow, [windowEnded, window] { windowEnded(window); });
    });
}

// The window's end flushes only if this window is still the open one: an
// immediate write in between closes it.
void ClipboardHistoryRepository::writeWindowEnded(std::uint64_t window) {
    queue_.submit([state = state_, window] {
        // Cancelling the timer can come too late if its job is already queued. Should window 1 be
        // closed by `persistNow` and window 2 open since, the late job carries 1, finds 2 and
        // leaves the newer window alone.
        if (state->flushTask && state->flushWindow == window) {
            state->flushPendingSnapshot();
        }
    });
}

void ClipboardHistoryRepository::persistNow(ClipboardHistoryPersistenceSnapshot snapshot,
                                            std::set<std::string> imageDeletions, OnceCallable<void()> completion) {
    queue_.submit([state = state_, snapshot = std::move(snapshot), imageDeletions = std::move(imageDeletions),
                   completion = std::move(completion)]() mutable {
        if (state->accept(snapshot, imageDeletions)) {
            // The flush below covers whatever the open window was waiting to write, so its timer
            // is no longer needed.
            if (state->flushTask) {
                state->flushTask->cancel();
            }
            state->flushPendingSnapshot();
        }
        // Posted also when the snapshot was refused or the write failed, so it marks the end of
        // the request, not its success.
        state->main.post(std::move(completion));
    });
}

void ClipboardHistoryRepository::writeImage(std::vector<std::uint8_t> data, std::string filename,
                                            OnceCallable<void(bool)> completion) {
    queue_.submit([state = state_, data = std::move(data), filename = std::move(filename),
                   completion = std::move(completion)]() mutable {
        // False covers both a name that is not bare and a failed write.
        const bool stored = state->storeImage(state->locations.imagesFolder(), filename, data, State::Kept::image);
        state->main.post([completion = std::move(completion), stored]() mutable { completion(stored); });
    });
}

void ClipboardHistoryRepository::deleteImages(std::vector<std::string> filenames, OnceCallable<void()> completion) {
    queue_.submit([state = state_, filenames = std::move(filenames), completion = std::move(completion)]() mutable {
        removeFiles(state->locations.imagesFolder(), filenames);
        // The completion is optional here, its default argument being empty.
        if (completion) {
            state->main.post(std::move(completion));
        }
    });
}

void ClipboardHistoryRepository::writeRemoteImagePreview(std::vector<std::uint8_t> data, std::string filename,
                                                         OnceCallable<void(bool)> completion) {
    queue_.submit([state = state_, data = std::move(data), filename = std::move(filename),
                   completion = std::move(completion)]() mutable {
        // As a cache file, a failed preview is only logged as a warning, but the caller still
        // hears false.
        const bool stored =
            state->storeImage(state->locations.remotePreviewsFolder(), filename, data, State::Kept::cache);
        state->main.post([completion = std::move(completion), stored]() mutable { completion(stored); });
    });
}

void ClipboardHistoryRepository::deleteRemoteImagePreviews(std::vector<std::string> filenames) {
    // Carries no revision, so it neither checks nor advances the preview counter.
    queue_.submit([state = state_, filenames = std::move(filenames)] {
        removeFiles(state->locations.remotePreviewsFolder(), filenames);
    });
}

void ClipboardHistoryRepository::clearRemoteImagePreviews(std::int64_t revision) {
    queue_.submit([state = state_, revision] {
        if (state->acceptPreviewRevision(revision)) {
            std::error_code ignored;
            fs::remove_all(state->locations.remotePreviewsFolder(), ignored);
        }
    });
}

void ClipboardHistoryRepository::sweepRemoteImagePreviews(std::set<std::string> keeping, std::int64_t revision) {
    queue_.submit([state = state_, keeping = std::move(keeping), revision] { state->sweep(keeping, revision); });
}

} // namespace kestrovane
