#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "ClipboardFeature/ClipboardHistoryCaptureCoordinator.hpp"
#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "ClipboardFeature/ClipboardHistoryPersistenceCoordinator.hpp"
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "ClipboardFeature/ClipboardHistoryRetentionCoordinator.hpp"
#include "ClipboardFeature/ClipboardImageProcessing.hpp"
#include "ClipboardFeature/ClipboardItemSnapshot.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class Clock;
class ClipboardHistoryRepository;
class ClipboardPreviewResolving;
class ClipboardSnapshotResolving;
class MainExecutor;
class WorkerPool;

// The one owner of the clipboard history while the application runs: turns
// captures into entries (newest first), merges the stored history once, writes
// after every change, prunes by age, answers the launcher's reads, and flushes
// at termination. Main thread only.
class ClipboardHistoryService {
public:
    // How long termination waits for images still being processed.
    static constexpr std::chrono::seconds terminationImageWait{2};

    struct Dependencies {
        ClipboardHistoryRepository& repository;
        ClipboardSnapshotResolving& snapshotResolver;
        ClipboardPreviewResolving& previewResolver;
        ClipboardPasteboardClient pasteboard;
        ClipboardSourceApplicationClient sourceApplications;
        std::function<bool(const ClipboardSourceApplication&)> isIgnoredSourceApplication;
        // Asked at every pruning, so a changed preference applies at once.
        std::function<ClipboardHistoryRetention()> retention;
        ClipboardImageProcessor imageProcessor;
        MainExecutor& main;
        const Clock& clock;
        WorkerPool& pool;
    };

    explicit ClipboardHistoryService(Dependencies dependencies);
    ~ClipboardHistoryService();
    ClipboardHistoryService(const ClipboardHistoryService&) = delete;
    ClipboardHistoryService& operator=(const ClipboardHistoryService&) = delete;

    void startMonitoring();
    void stopMonitoring();
    void loadHistoryIfNeeded();
    // One unforced poll; a change found is credited to `sourceApplication`, or
    // to the application in front when none is given.
    void captureNow(std::optional<ClipboardSourceApplication> sourceApplication);
    // Polls once, prunes, then resolves the entries for the query.
    [[nodiscard]] std::vector<ClipboardItemSnapshot> snapshots(std::string_view query, std::size_t limit);
    void removeEntry(const std::string& id);
    void clearHistory();
    void enforceRetention();
    // Stops monitoring, finishes the initial load, waits at most
    // `terminationImageWait` for images being processed, then writes at once;
    // `completion` runs when the write is done.
    void flushForTermination(OnceCallable<void()> completion);

    // Called after every committed change; when the initial load has finished,
    // once at once as well.
    void setOnHistoryChanged(std::function<void()> handler);
    void setOnWebsiteIconResolved(std::function<void()> handler);

    [[nodiscard]] const std::vector<ClipboardHistoryEntry>& entries() const;

private:
    void notify() const;
    void notifyWebsiteIconResolved() const;
    [[nodiscard]] std::set<std::string> activeRemoteImageFilenames() const;
    void persist();
    // Whether anything expired.
    bool prune();
    void sortEntriesNewestFirst();
    void entriesDidChange();

    void handleTextCapture(const std::string& captured, const std::optional<ClipboardSourceApplication>& source,
                           WallTime copiedAt);
    void handleFileCapture(const std::string& fileURL, const std::optional<ClipboardSourceApplication>& source,
                           WallTime copiedAt);
    void handleImageCapture(ClipboardImagePayload payload, ClipboardImageCaptureContext context,
                            OnceCallable<void()> done);
    void addImageEntry(const std::string& id, const std::string& filename, ClipboardImagePayload payload,
                       ClipboardImageCaptureContext context, OnceCallable<void()> done);
    void handleRemoteImagePreviewStored();

    void applyInitialLoad(std::vector<ClipboardHistoryEntry> loaded);
    void whenInitialLoadFinished(OnceCallable<void()> action);
    void writeAfterPendingImages(OnceCallable<void()> completion);

    ClipboardHistoryRepository& repository_;
    ClipboardSnapshotResolving& snapshotResolver_;
    ClipboardPreviewResolving& previewResolver_;
    MainExecutor& main_;
    ClipboardHistoryPersistenceCoordinator persistence_;
    ClipboardHistoryRetentionCoordinator retention_;
    ClipboardHistoryCaptureCoordinator capture_;
    std::vector<ClipboardHistoryEntry> entries_;
    std::function<void()> onHistoryChanged_;
    std::function<void()> onWebsiteIconResolved_;
    std::vector<OnceCallable<void()>> afterInitialLoad_;
    WeakReferenceFactory<ClipboardHistoryService> weakFactory_{*this};
};

} // namespace kestrovane
