#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "ClipboardFeature/ClipboardHistoryStorageLocations.hpp"
#include "KestrovaneShared/Async/SerialWorkQueue.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/FileSetAside.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class Clock;
class MainExecutor;
class WorkerPool;

// One write request: the list and the revisions that order it against others.
struct ClipboardHistoryPersistenceSnapshot {
    std::vector<ClipboardHistoryEntry> entries;
    std::int64_t revision = 0;
    std::int64_t previewRevision = 0;
    // The remote preview files the list still uses.
    std::set<std::string> activeRemoteImageFilenames;
};

// How the history's files are written, and who hears why they could not be.
struct ClipboardHistorySaving {
    AtomicFileWriter write = diskFileWriter();
    // Why the history could not be saved, in the user's words ("the disk is full");
    // runs on the main executor.
    std::function<void(const std::string& reason)> onFailure = {};
    // Where a history file that could not be read was kept; runs on the main executor.
    SetAsideFileHandler onSetAside = {};
};

// Everything of the clipboard history that touches the disk. Operations run one
// at a time, in the order called, on a serial queue over the worker pool;
// completions come back on the main executor. A missing or damaged history
// reads as empty; a damaged one is set aside as it is read, logged and told, so
// that no write replaces it. A history or image that could not be written is
// logged with its cause and told once per cause until a write succeeds again; the
// file on disk stays as it was, and the next write request tries the whole list
// again.
class ClipboardHistoryRepository {
public:
    static constexpr std::chrono::milliseconds writeWindow{120};

    using Saving = ClipboardHistorySaving;

    ClipboardHistoryRepository(ClipboardHistoryStorageLocations locations, WorkerPool& pool, MainExecutor& main,
                               const Clock& clock, Saving saving = {});
    ~ClipboardHistoryRepository();
    ClipboardHistoryRepository(const ClipboardHistoryRepository&) = delete;
    ClipboardHistoryRepository& operator=(const ClipboardHistoryRepository&) = delete;

    // The stored list, empty when the file is missing or cannot be read; one that
    // cannot be read is set aside and told through `Saving::onSetAside`.
    void loadEntries(OnceCallable<void(std::vector<ClipboardHistoryEntry>)> completion);
    // Writes within the write window on the injected clock, keeping only the
    // newest revision; the window is not restarted by later requests.
    void schedulePersist(ClipboardHistoryPersistenceSnapshot snapshot, std::set<std::string> imageDeletions);
    // Writes at once unless a newer revision was accepted; `completion` runs after.
    void persistNow(ClipboardHistoryPersistenceSnapshot snapshot, std::set<std::string> imageDeletions,
                    OnceCallable<void()> completion);

    // Names must be bare file names: not "." or "..", without "/" or NUL.
    void writeImage(std::vector<std::uint8_t> data, std::string filename, OnceCallable<void(bool)> completion);
    void deleteImages(std::vector<std::string> filenames, OnceCallable<void()> completion = {});
    void writeRemoteImagePreview(std::vector<std::uint8_t> data, std::string filename,
                                 OnceCallable<void(bool)> completion);
    void deleteRemoteImagePreviews(std::vector<std::string> filenames);
    // Both do nothing for a revision older than the last one applied.
    void clearRemoteImagePreviews(std::int64_t revision);
    void sweepRemoteImagePreviews(std::set<std::string> keeping, std::int64_t revision);

    [[nodiscard]] static bool isBareFilename(std::string_view name);

private:
    void writeWindowEnded(std::uint64_t window);

    // Shared with the jobs on the queue, which may outlive the repository. The
    // queue is not part of it: jobs waiting in the queue hold the state, so a
    // state holding the queue would keep both alive for ever once the pool
    // drops its work unrun.
    struct State;
    std::shared_ptr<State> state_;
    SerialWorkQueue queue_;
    WeakReferenceFactory<ClipboardHistoryRepository> weakFactory_{*this};
};

} // namespace kestrovane
