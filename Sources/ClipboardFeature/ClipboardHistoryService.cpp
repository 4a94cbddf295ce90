#include "ClipboardFeature/ClipboardHistoryService.hpp"

#include "ClipboardFeature/ClipboardHistoryCaptureCoordinator.hpp"
#include "ClipboardFeature/ClipboardHistoryPersistenceCoordinator.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistoryResolvers.hpp"
#include "ClipboardFeature/ClipboardHistoryRetentionCoordinator.hpp"
#include "ClipboardFeature/ClipboardStoredPath.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/Text.hpp"
#include "KestrovaneShared/Uuid.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {
namespace {

using Entries = std::vector<ClipboardHistoryEntry>;

// Moves the entries matching `predicate` out of `entries`, in list order.
template <typename Predicate> Entries extract(Entries& entries, Predicate predicate) {
    Entries removed;
    std::erase_if(entries, [&](ClipboardHistoryEntry& entry) {
        if (!predicate(entry)) {
            return false;
        }
        removed.push_back(std::move(entry));
        return true;
    });
    return removed;
}

bool sameText(const std::optional<std::string>& value, std::string_view other) {
    return value && text::canonicallyEqual(*value, other);
}

void applySource(ClipboardHistoryEntry& entry, const std::optional<ClipboardSourceApplication>& source) {
    if (source) {
        entry.sourceApplicationIdentifier = source->bundleIdentifier;
        entry.sourceApplicationName = source->localizedName;
        entry.sourceApplicationPath = source->bundlePath;
    }
}

} // namespace

struct ClipboardHistoryService::State : std::enable_shared_from_this<State> {
    explicit State(Dependencies dependencies)
        : repository(dependencies.repository), snapshotResolver(dependencies.snapshotResolver),
          previewResolver(dependencies.previewResolver), main(dependencies.main), persistence(repository),
          retention(dependencies.clock, std::move(dependencies.retention)),
          capture({
              .pasteboard = std::move(dependencies.pasteboard),
              .sourceApplications = std::move(dependencies.sourceApplications),
              .main = dependencies.main,
              .clock = dependencies.clock,
              .isIgnoredSourceApplication = std::move(dependencies.isIgnoredSourceApplication),
              .imageProcessor = std::move(dependencies.imageProcessor),
              .pool = dependencies.pool,
          }) {}

    ClipboardHistoryRepository& repository;
    ClipboardSnapshotResolving& snapshotResolver;
    ClipboardPreviewResolving& previewResolver;
    MainExecutor& main;
    ClipboardHistoryPersistenceCoordinator persistence;
    ClipboardHistoryRetentionCoordinator retention;
    ClipboardHistoryCaptureCoordinator capture;
    Entries entries;
    std::function<void()> onHistoryChanged;
    std::function<void()> onWebsiteIconResolved;
    std::vector<std::function<void()>> afterInitialLoad;

    // Handlers handed to others hold the state weakly: a call that finds the
    // service gone does nothing.
    template <typename Member> auto weakly(Member member) {
        return [weak = weak_from_this(), member](auto&&... arguments) {
            if (const auto state = weak.lock()) {
                ((*state).*member)(std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

    void connect() {
        capture.onTextCapture = weakly(&State::handleTextCapture);
        capture.onFileCapture = weakly(&State::handleFileCapture);
        capture.onImageCapture = weakly(&State::handleImageCapture);
        previewResolver.setOnResolved(weakly(&State::notifyWebsiteIconResolved));
        previewResolver.setOnRemoteImageStored(weakly(&State::handleRemoteImagePreviewStored));
    }

    void notify() const {
        if (onHistoryChanged) {
            onHistoryChanged();
        }
    }

    void notifyWebsiteIconResolved() const {
        if (onWebsiteIconResolved) {
            onWebsiteIconResolved();
        }
    }

    std::set<std::string> activeRemoteImageFilenames() const {
        std::vector<std::string> texts;
        texts.reserve(entries.size());
        for (const auto& entry : entries) {
            texts.push_back(entry.text);
        }
        return previewResolver.activeRemoteImageFilenames(texts);
    }

    void persist() { persistence.persist(entries, activeRemoteImageFilenames()); }

    bool prune() {
        const auto expired = retention.removeExpiredEntries(entries);
        persistence.noteImageDeletions(expired);
        return !expired.empty();
    }

    void sortEntriesNewestFirst() {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& lhs, const auto& rhs) { return lhs.copiedAt > rhs.copiedAt; });
    }

    void entriesDidChange() {
        prune();
        persist();
        notify();
    }

    void handleTextCapture(const std::string& captured, const std::optional<ClipboardSourceApplication>& source,
                           WallTime copiedAt) {
        std::string withoutNul = captured;
        std::erase(withoutNul, '\0');
        const std::string cleaned(text::trimmingLineBreaks(withoutNul));
        if (cleaned.empty()) {
            return;
        }
        persistence.noteImageDeletions(extract(entries, [&](const ClipboardHistoryEntry& entry) {
            return entry.resolvedKind() == ClipboardHistoryEntryKind::text &&
                   text::canonicallyEqual(entry.text, cleaned);
        }));
        ClipboardHistoryEntry entry{
            .id = makeUuidString(), .text = cleaned, .copiedAt = copiedAt, .kind = ClipboardHistoryEntryKind::text};
        applySource(entry, source);
        entries.insert(entries.begin(), std::move(entry));
        entriesDidChange();
    }

    void handleFileCapture(const std::string& fileURL, const std::optional<ClipboardSourceApplication>& source,
                           WallTime copiedAt) {
        const auto path = clipboard_stored_path::decoded(fileURL);
        if (path.empty()) {
            return;
        }
        persistence.noteImageDeletions(extract(entries, [&](const ClipboardHistoryEntry& entry) {
            return entry.kind == ClipboardHistoryEntryKind::file && sameText(entry.filePath, path);
        }));
        ClipboardHistoryEntry entry{.id = makeUuidString(),
                                    .text = path,
                                    .copiedAt = copiedAt,
                                    .kind = ClipboardHistoryEntryKind::file,
                                    .filePath = path};
        applySource(entry, source);
        entries.insert(entries.begin(), std::move(entry));
        entriesDidChange();
    }

    void handleImageCapture(ClipboardImagePayload payload, ClipboardImageCaptureContext context,
                            std::function<void()> done) {
        const auto id = makeUuidString();
        const auto filename = id + ".png";
        auto data = std::move(payload.data);
        repository.writeImage(std::move(data), filename,
                              [weak = weak_from_this(), id, filename, payload = std::move(payload),
                               context = std::move(context), done = std::move(done)](bool stored) mutable {
                                  const auto state = weak.lock();
                                  if (!state || !stored) {
                                      done();
                                      return;
                                  }
                                  state->addImageEntry(id, filename, std::move(payload), std::move(context),
                                                       std::move(done));
                              });
    }

    // Runs after the image file is written: a clear or a later copy of the same
    // picture that happened meanwhile makes this capture stale.
    void addImageEntry(const std::string& id, const std::string& filename, ClipboardImagePayload payload,
                       ClipboardImageCaptureContext context, std::function<void()> done) {
        const auto isSameImage = [&](const ClipboardHistoryEntry& entry) {
            return entry.kind == ClipboardHistoryEntryKind::image && sameText(entry.imageHash, payload.imageHash);
        };
        const auto newest = std::find_if(entries.begin(), entries.end(), isSameImage);
        const bool stale = context.mutationEpoch != capture.imageMutationEpoch ||
                           (newest != entries.end() && newest->copiedAt >= context.copiedAt);
        if (stale) {
            repository.deleteImages({filename}, std::move(done));
            return;
        }
        persistence.noteImageDeletions(extract(entries, isSameImage));
        ClipboardHistoryEntry entry{.id = id,
                                    .text = payload.sourceURL.value_or(""),
                                    .copiedAt = context.copiedAt,
                                    .kind = ClipboardHistoryEntryKind::image,
                                    .imageFilename = filename,
                                    .imageHash = payload.imageHash,
                                    .sourceURL = payload.sourceURL,
                                    .pixelWidth = payload.pixelWidth,
                                    .pixelHeight = payload.pixelHeight};
        const auto source = context.sourceApplication;
        applySource(entry, source);
        entries.push_back(std::move(entry));
        sortEntriesNewestFirst();
        entriesDidChange();
        done();
    }

    void loadHistoryIfNeeded() {
        if (persistence.hasStartedInitialLoad() || persistence.hasFinishedInitialLoad()) {
            return;
        }
        persistence.noteInitialLoadStarted();
        repository.loadEntries(weakly(&State::applyInitialLoad));
    }

    void applyInitialLoad(Entries loaded) {
        auto merge = persistence.finishInitialLoad(loaded, entries);
        persistence.noteImageDeletions(merge.discardedEntries);
        std::move(merge.entriesToAppend.begin(), merge.entriesToAppend.end(), std::back_inserter(entries));
        sortEntriesNewestFirst();
        if (prune() || merge.shouldPersist) {
            persist();
        }
        notify();
        for (auto& action : std::exchange(afterInitialLoad, {})) {
            action();
        }
    }

    void whenInitialLoadFinished(std::function<void()> action) {
        loadHistoryIfNeeded();
        if (persistence.hasFinishedInitialLoad()) {
            action();
        } else {
            afterInitialLoad.push_back(std::move(action));
        }
    }

    void handleRemoteImagePreviewStored() {
        repository.sweepRemoteImagePreviews(activeRemoteImageFilenames(), persistence.nextRemotePreviewRevision());
    }

    void flushForTermination(std::function<void()> completion) {
        capture.captureMonitor().stopMonitoring();
        whenInitialLoadFinished([weak = weak_from_this(), completion = std::move(completion)]() mutable {
            if (const auto state = weak.lock()) {
                state->writeAfterPendingImages(std::move(completion));
            }
        });
    }

    // Whichever comes first, the last image delivered or the wait running out,
    // writes; the other finds the write already started.
    void writeAfterPendingImages(std::function<void()> completion) {
        auto write = std::make_shared<std::function<void()>>(
            [weak = weak_from_this(), completion = std::move(completion)]() mutable {
                if (const auto state = weak.lock()) {
                    state->persistence.persistNow(state->entries, state->activeRemoteImageFilenames(),
                                                  std::move(completion));
                }
            });
        const auto once = [write] {
            if (*write) {
                std::exchange(*write, nullptr)();
            }
        };
        // The timer is not kept: once the write ran, its firing does nothing.
        (void)main.postAfter(terminationImageWait, once);
        capture.imageProcessing().whenIdle(once);
    }
};

ClipboardHistoryService::ClipboardHistoryService(Dependencies dependencies)
    : state_(std::make_shared<State>(std::move(dependencies))) {
    state_->connect();
}

ClipboardHistoryService::~ClipboardHistoryService() = default;

void ClipboardHistoryService::startMonitoring() {
    state_->capture.captureMonitor().startMonitoring();
}

void ClipboardHistoryService::stopMonitoring() {
    state_->capture.captureMonitor().stopMonitoring();
}

void ClipboardHistoryService::loadHistoryIfNeeded() {
    state_->loadHistoryIfNeeded();
}

void ClipboardHistoryService::captureNow(std::optional<ClipboardSourceApplication> sourceApplication) {
    state_->capture.captureMonitor().poll(false, std::move(sourceApplication));
}

std::vector<ClipboardItemSnapshot> ClipboardHistoryService::snapshots(std::string_view query, std::size_t limit) {
    state_->capture.captureMonitor().poll(false);
    enforceRetention();
    return state_->snapshotResolver.snapshots(state_->entries, query, limit);
}

void ClipboardHistoryService::removeEntry(const std::string& id) {
    state_->persistence.noteRemovedEntry(id);
    auto removed = extract(state_->entries, [&](const ClipboardHistoryEntry& entry) { return entry.id == id; });
    if (removed.empty()) {
        return;
    }
    state_->persistence.noteImageDeletions(removed);
    state_->persist();
    state_->notify();
}

void ClipboardHistoryService::clearHistory() {
    ++state_->capture.imageMutationEpoch;
    state_->persistence.noteCleared();
    state_->persistence.noteImageDeletions(state_->entries);
    state_->entries.clear();
    state_->previewResolver.resetRemoteImages(state_->persistence.nextRemotePreviewRevision());
    state_->persist();
    state_->notify();
}

void ClipboardHistoryService::enforceRetention() {
    if (state_->prune()) {
        state_->persist();
    }
}

void ClipboardHistoryService::flushForTermination(std::function<void()> completion) {
    state_->flushForTermination(std::move(completion));
}

void ClipboardHistoryService::setOnHistoryChanged(std::function<void()> handler) {
    state_->onHistoryChanged = std::move(handler);
    if (state_->persistence.hasFinishedInitialLoad()) {
        state_->notify();
    }
}

void ClipboardHistoryService::setOnWebsiteIconResolved(std::function<void()> handler) {
    state_->onWebsiteIconResolved = std::move(handler);
}

const std::vector<ClipboardHistoryEntry>& ClipboardHistoryService::entries() const {
    return state_->entries;
}

} // namespace kestrovane
