/*
 * Keeps the clipboard history in one list, entries_, newest first, and takes each accepted capture
 * through the same steps: drop the entry it replaces, insert, prune, write, notify. Texts and
 * files enter the list as soon as capture_ reports them, while a picture is written to disk first
 * and joins the list only if it is still current. The stored history is merged when the repository
 * delivers it, so captures may already be in the list by then. Entries that leave the list are
 * reported to persistence_ before the write that follows, so that their image files can be dealt
 * with.
 */
#include "ClipboardFeature/ClipboardHistoryService.hpp"

#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistoryResolvers.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Defaults/StoredPath.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace kestrovane {
namespace {

using Entries = std::vector<ClipboardHistoryEntry>;

// Moves the entries matching `predicate` out of `entries`, in list order.
template <typename Predicate> Entries extract(Entries& entries, Predicate predicate) {
    // Hands the removed entries back so that callers can pass them on to noteImageDeletions(); the
    // result is empty when nothing matched.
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

// A missing value matches nothing, so an entry without a path or hash never counts as a duplicate.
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

// Members are initialised in the order of their declaration, so repository_ must stay declared
// above persistence_, which is built from it.
ClipboardHistoryService::ClipboardHistoryService(Dependencies dependencies)
    : repository_(dependencies.repository), snapshotResolver_(dependencies.snapshotResolver),
      previewResolver_(dependencies.previewResolver), main_(dependencies.main), persistence_(repository_),
      retention_(dependencies.clock, std::move(dependencies.retention)),
      capture_({
          .pasteboard = std::move(dependencies.pasteboard),
          .sourceApplications = std::move(dependencies.sourceApplications),
          .main = dependencies.main,
          .clock = dependencies.clock,
          .isIgnoredSourceApplication = std::move(dependencies.isIgnoredSourceApplication),
          .imageProcessor = std::move(dependencies.imageProcessor),
          .pool = dependencies.pool,
      }) {
    assertMainThread();
    // The handlers are bound here in the body because weakFactory_ is the last member and is ready
    // only after capture_ has been built. They hold weak references, so the capture side and the
    // preview resolver do not keep a plain pointer to the service.
    capture_.onTextCapture = weakFactory_.bind(&ClipboardHistoryService::handleTextCapture);
    capture_.onFileCapture = weakFactory_.bind(&ClipboardHistoryService::handleFileCapture);
    capture_.onImageCapture = weakFactory_.bind(&ClipboardHistoryService::handleImageCapture);
    previewResolver_.setOnResolved(weakFactory_.bind(&ClipboardHistoryService::notifyWebsiteIconResolved));
    previewResolver_.setOnRemoteImageStored(
        weakFactory_.bind(&ClipboardHistoryService::handleRemoteImagePreviewStored));
}

ClipboardHistoryService::~ClipboardHistoryService() = default;

void ClipboardHistoryService::startMonitoring() {
    assertMainThread();
    capture_.captureMonitor().startMonitoring();
}

void ClipboardHistoryService::stopMonitoring() {
    assertMainThread();
    capture_.captureMonitor().stopMonitoring();
}

void ClipboardHistoryService::loadHistoryIfNeeded() {
    assertMainThread();
    // Both states are checked, so a call during the load and a call after it do nothing.
    if (persistence_.hasStartedInitialLoad() || persistence_.hasFinishedInitialLoad()) {
        return;
    }
    // Noted before the request goes out, so a second call made while the load is running already
    // finds it started.
    persistence_.noteInitialLoadStarted();
    repository_.loadEntries(weakFactory_.bind(&ClipboardHistoryService::applyInitialLoad));
}

void ClipboardHistoryService::captureNow(std::optional<ClipboardSourceApplication> sourceApplication) {
    assertMainThread();
    capture_.captureMonitor().poll(false, std::move(sourceApplication));
}

std::vector<ClipboardItemSnapshot> ClipboardHistoryService::snapshots(std::string_view query, std::size_t limit) {
    assertMainThread();
    // Polling comes before pruning and resolving, so a copy that the poll delivers at once is part
    // of the answer and an expired entry is not.
    capture_.captureMonitor().poll(false);
    enforceRetention();
    return snapshotResolver_.snapshots(entries_, query, limit);
}

void ClipboardHistoryService::removeEntry(const std::string& id) {
    assertMainThread();
    // The removal is noted even when the list does not hold the id, for example while the stored
    // history has not been merged yet.
    persistence_.noteRemovedEntry(id);
    auto removed = extract(entries_, [&](const ClipboardHistoryEntry& entry) { return entry.id == id; });
    if (removed.empty()) {
        return;
    }
    persistence_.noteImageDeletions(removed);
    persist();
    notify();
}

void ClipboardHistoryService::clearHistory() {
    assertMainThread();
    // Pictures still being processed or written carry the old epoch. When addImageEntry() compares
    // it with the new one, it drops them instead of bringing them back into the cleared history.
    ++capture_.imageMutationEpoch;
    persistence_.noteCleared();
    // This has to come before clear(), as it reads the entries whose images are to go.
    persistence_.noteImageDeletions(entries_);
    entries_.clear();
    previewResolver_.resetRemoteImages(persistence_.nextRemotePreviewRevision());
    persist();
    notify();
}

// Writes when something expired but does not notify, so a read through snapshots() does not call
// the history handler from within itself.
void ClipboardHistoryService::enforceRetention() {
    assertMainThread();
    if (prune()) {
        persist();
    }
}

void ClipboardHistoryService::flushForTermination(OnceCallable<void()> completion) {
    assertMainThread();
    capture_.captureMonitor().stopMonitoring();
    // Until applyInitialLoad() has run, entries_ holds only what was captured in this run, so the
    // final write waits for the merge.
    whenInitialLoadFinished(
        weakFactory_.bindOnce(&ClipboardHistoryService::writeAfterPendingImages, std::move(completion)));
}

void ClipboardHistoryService::setOnHistoryChanged(std::function<void()> handler) {
    assertMainThread();
    onHistoryChanged_ = std::move(handler);
    // A handler set after the load has missed the notification from applyInitialLoad(), so it gets
    // one now. A handler set earlier gets that one.
    if (persistence_.hasFinishedInitialLoad()) {
        notify();
    }
}

void ClipboardHistoryService::setOnWebsiteIconResolved(std::function<void()> handler) {
    assertMainThread();
    onWebsiteIconResolved_ = std::move(handler);
}

// Refers to the live list: later captures, removals and pruning change it, so a caller that needs
// a fixed state has to copy it.
const std::vector<ClipboardHistoryEntry>& ClipboardHistoryService::entries() const {
    return entries_;
}

void ClipboardHistoryService::notify() const {
    if (onHistoryChanged_) {
        onHistoryChanged_();
    }
}

void ClipboardHistoryService::notifyWebsiteIconResolved() const {
    if (onWebsiteIconResolved_) {
        onWebsiteIconResolved_();
    }
}

std::set<std::string> ClipboardHistoryService::activeRemoteImageFilenames() const {
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    // The text of every kind of entry is passed. For a captured image that is its source URL, or
    // an empty string when it has none.
    for (const auto& entry : entries_) {
        texts.push_back(entry.text);
    }
    return previewResolver_.activeRemoteImageFilenames(texts);
}

void ClipboardHistoryService::persist() {
    persistence_.persist(entries_, activeRemoteImageFilenames());
}

bool ClipboardHistoryService::prune() {
    const auto expired = retention_.removeExpiredEntries(entries_);
    persistence_.noteImageDeletions(expired);
    return !expired.empty();
}

// A stable sort, so entries with the same time keep their relative order. Times 5, 9, 5 become 9,
// 5, 5 with the first 5 still ahead of the second.
void ClipboardHistoryService::sortEntriesNewestFirst() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.copiedAt > rhs.copiedAt; });
}

void ClipboardHistoryService::entriesDidChange() {
    // The result is not needed, because a write follows in any case. Pruning first means that one
    // write covers both the new entry and the expired ones.
    prune();
    persist();
    notify();
}

void ClipboardHistoryService::handleTextCapture(const std::string& captured,
                                                const std::optional<ClipboardSourceApplication>& source,
                                                WallTime copiedAt) {
    std::string withoutNul = captured;
    // NUL characters go before the trimming, as one at the end would shield the line break in
    // front of it: "abc", a line break and a NUL become "abc".
    std::erase(withoutNul, '\0');
    const std::string cleaned(text::trimmingLineBreaks(withoutNul));
    if (cleaned.empty()) {
        return;
    }
    // Copying a text again replaces its older entry rather than adding a second one. The new entry
    // gets a new id, so an id kept from before no longer finds it.
    persistence_.noteImageDeletions(extract(entries_, [&](const ClipboardHistoryEntry& entry) {
        return entry.resolvedKind() == ClipboardHistoryEntryKind::text && text::canonicallyEqual(entry.text, cleaned);
    }));
    ClipboardHistoryEntry entry{
        .id = makeUuidString(), .text = cleaned, .copiedAt = copiedAt, .kind = ClipboardHistoryEntryKind::text};
    applySource(entry, source);
    // Goes to the front without sorting, as the capture is taken to be the latest copy. Images
    // arrive late and are sorted instead.
    entries_.insert(entries_.begin(), std::move(entry));
    entriesDidChange();
}

void ClipboardHistoryService::handleFileCapture(const std::string& fileURL,
                                                const std::optional<ClipboardSourceApplication>& source,
                                                WallTime copiedAt) {
    const auto path = stored_path::decoded(fileURL);
    if (path.empty()) {
        return;
    }
    // Only file entries are compared, so a copied text that happens to equal the path stays in the
    // list.
    persistence_.noteImageDeletions(extract(entries_, [&](const ClipboardHistoryEntry& entry) {
        return entry.kind == ClipboardHistoryEntryKind::file && sameText(entry.filePath, path);
    }));
    ClipboardHistoryEntry entry{.id = makeUuidString(),
                                .text = path,
                                .copiedAt = copiedAt,
                                .kind = ClipboardHistoryEntryKind::file,
                                .filePath = path};
    applySource(entry, source);
    entries_.insert(entries_.begin(), std::move(entry));
    entriesDidChange();
}

void ClipboardHistoryService::handleImageCapture(ClipboardImagePayload payload, ClipboardImageCaptureContext context,
                                                 OnceCallable<void()> done) {
    const auto id = makeUuidString();
    const auto filename = id + ".png";
    // Taken out of the payload first: the callback below moves the payload, and the order in which
    // the arguments of a call are evaluated is not fixed.
    auto data = std::move(payload.data);
    repository_.writeImage(std::move(data), filename,
                           [target = weakFactory_.reference(), id, filename, payload = std::move(payload),
                            context = std::move(context), done = std::move(done)](bool stored) mutable {
                               auto* const self = target.get();
                               // `done` runs on this path too, so the capture is reported as
                               // finished even if the write failed or the service is gone.
                               if (!self || !stored) {
                                   done();
                                   return;
                               }
                               self->addImageEntry(id, filename, std::move(payload), std::move(context),
                                                   std::move(done));
                           });
}

// Runs after the image file is written: a clear or a later copy of the same
// picture that happened meanwhile makes this capture stale.
void ClipboardHistoryService::addImageEntry(const std::string& id, const std::string& filename,
                                            ClipboardImagePayload payload, ClipboardImageCaptureContext context,
                                            OnceCallable<void()> done) {
    const auto isSameImage = [&](const ClipboardHistoryEntry& entry) {
        return entry.kind == ClipboardHistoryEntryKind::image && sameText(entry.imageHash, payload.imageHash);
    };
    // The list is newest first, so the first match is the latest copy of this picture.
    const auto newest = std::find_if(entries_.begin(), entries_.end(), isSameImage);
    // A picture copied at 10:00 whose write ends after the same picture from 10:05 was added is
    // stale, and so is one with an equal time. If the other copy is from 9:55, this one replaces
    // it.
    const bool stale = context.mutationEpoch != capture_.imageMutationEpoch ||
                       (newest != entries_.end() && newest->copiedAt >= context.copiedAt);
    if (stale) {
        // The file just written has no entry, so it is deleted here, and `done` is handed on to
        // that deletion.
        repository_.deleteImages({filename}, std::move(done));
        return;
    }
    persistence_.noteImageDeletions(extract(entries_, isSameImage));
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
    entries_.push_back(std::move(entry));
    // Newer copies may have entered while the file was being written, so the entry is sorted into
    // place by the time it was copied.
    sortEntriesNewestFirst();
    entriesDidChange();
    // Called last, when the entry is already in the list and has been passed on for writing.
    done();
}

// Takes its revision from the same counter as clearHistory(), and the filenames from the entries
// as they are now.
void ClipboardHistoryService::handleRemoteImagePreviewStored() {
    repository_.sweepRemoteImagePreviews(activeRemoteImageFilenames(), persistence_.nextRemotePreviewRevision());
}

void ClipboardHistoryService::applyInitialLoad(Entries loaded) {
    // The merge sees both the stored entries and those captured during the load, and decides which
    // to append and which to discard.
    auto merge = persistence_.finishInitialLoad(loaded, entries_);
    persistence_.noteImageDeletions(merge.discardedEntries);
    std::move(merge.entriesToAppend.begin(), merge.entriesToAppend.end(), std::back_inserter(entries_));
    sortEntriesNewestFirst();
    // prune() stands first because || skips its right side: the other way round, a merge that
    // needs writing would leave expired entries in the list.
    if (prune() || merge.shouldPersist) {
        persist();
    }
    notify();
    // The waiting list is emptied before the actions run, so an action that adds to it cannot
    // disturb this loop.
    for (auto& action : std::exchange(afterInitialLoad_, {})) {
        action();
    }
}

void ClipboardHistoryService::whenInitialLoadFinished(OnceCallable<void()> action) {
    // Starts the load if nobody has asked for it yet; otherwise an action could wait for a load
    // that never begins.
    loadHistoryIfNeeded();
    if (persistence_.hasFinishedInitialLoad()) {
        action();
    } else {
        afterInitialLoad_.push_back(std::move(action));
    }
}

// Whichever comes first, the last image delivered or the wait running out,
// writes; the other finds the write already started.
void ClipboardHistoryService::writeAfterPendingImages(OnceCallable<void()> completion) {
    // Timer and idle callback share one callable. After its first run it tests as empty, so
    // `completion` is passed to persistNow() once. The entries and filenames are read when it
    // runs, so images added during the wait are included.
    const auto write = std::make_shared<OnceCallable<void()>>(
        weakFactory_.bindOnce([completion = std::move(completion)](ClipboardHistoryService& self) mutable {
            self.persistence_.persistNow(self.entries_, self.activeRemoteImageFilenames(), std::move(completion));
        }));
    const auto once = [write] {
        if (*write) {
            (*write)();
        }
    };
    // The timer is not kept: once the write ran, its firing does nothing.
    (void)main_.postAfter(terminationImageWait, once);
    capture_.imageProcessing().whenIdle(once);
}

} // namespace kestrovane
