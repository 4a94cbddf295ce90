/*
 * Stands in for the system clipboard, the image processor and the two resolvers, so clipboard
 * tests run in memory with predictable results. A test copies into the pasteboard, and the code
 * under test reads it through client objects whose lambdas point back at that same struct. The
 * pasteboard must therefore stay in place and outlive the clients it hands out. The other fakes
 * work from their arguments alone or record what they were given.
 */
#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "ClipboardFeature/ClipboardHistoryResolvers.hpp"
#include "ClipboardFeature/ClipboardImageProcessing.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::test {

// A clipboard the test copies into; each copy moves the change count and, when
// it reports changes, tells its observer until the observation is cancelled.
struct FakePasteboard {
    std::int64_t changeCount = 0;
    ClipboardPasteboardSnapshot contents;
    // Lets a test prove that a poll with an unchanged count never reads the contents.
    int snapshotReads = 0;
    std::optional<ClipboardSourceApplication> frontmost;
    bool reportsChanges = false;
    std::optional<CancellationToken> observation;
    std::function<void()> observer;

    void copy(ClipboardPasteboardSnapshot snapshot, std::optional<ClipboardSourceApplication> application = {}) {
        ++changeCount;
        contents = std::move(snapshot);
        frontmost = std::move(application);
        // Count, contents and application are updated first, so an observer that reads at once
        // sees the new copy.
        if (observation && !observation->isCancelled()) {
            observer();
        }
    }
    void copyText(std::string text, std::optional<ClipboardSourceApplication> application = {}) {
        copy({.text = std::move(text)}, std::move(application));
    }

    [[nodiscard]] ClipboardPasteboardClient client() {
        ClipboardPasteboardClient client{[this] { return changeCount; },
                                         [this] {
                                             ++snapshotReads;
                                             return contents;
                                         }};
        // The flag is read when the client is made, so set it before calling client(); otherwise
        // observeChanges is left as it was.
        if (reportsChanges) {
            client.observeChanges = [this](std::function<void()> onChange) {
                observer = std::move(onChange);
                // The caller gets a copy of this token, and copy() relies on a cancel through that
                // copy showing here. A new observation replaces the previous token.
                return observation.emplace();
            };
        }
        return client;
    }
    [[nodiscard]] ClipboardSourceApplicationClient sourceApplications() {
        return {[this] { return frontmost; }};
    }
};

// Images are their own text: the hash is the bytes, "bad" is no image.
inline ClipboardImageProcessor fakeImageProcessor() {
    return {[](const ClipboardImageSnapshot& snapshot) -> std::optional<ClipboardImagePayload> {
        const std::string bytes(snapshot.data.begin(), snapshot.data.end());
        if (bytes == "bad") {
            return std::nullopt;
        }
        // The bytes "one" give the hash "hash-one"; the last two values are the same for every
        // image.
        return ClipboardImagePayload{snapshot.data, "hash-" + bytes, snapshot.sourceURL, 4, 3};
    }};
}

inline std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Keeps the entries in order, stops adding at the limit and ignores the string argument. Each item
// gets a copy-text intent, whatever the kind of its entry.
struct FakeSnapshotResolver final : ClipboardSnapshotResolving {
    std::vector<ClipboardItemSnapshot> snapshots(const std::vector<ClipboardHistoryEntry>& entries, std::string_view,
                                                 std::size_t limit) override {
        std::vector<ClipboardItemSnapshot> items;
        for (const auto& entry : entries) {
            if (items.size() < limit) {
                items.push_back({.entry = entry, .intent = ClipboardSelectionIntents::CopyText{entry.text}});
            }
        }
        return items;
    }
};

struct FakePreviewResolver final : ClipboardPreviewResolving {
    std::set<std::string> activeRemoteImageFilenames(const std::vector<std::string>& texts) override {
        std::set<std::string> names;
        for (const auto& text : texts) {
            if (text.ends_with(".png")) {
                names.insert(text.substr(text.rfind('/') + 1));
            }
        }
        return names;
    }
    void resetRemoteImages(std::int64_t revision) override { resets.push_back(revision); }
    // Handlers are only stored; a test calls them itself to play a finished resolve or download.
    void setOnResolved(std::function<void()> handler) override { onResolved = std::move(handler); }
    void setOnRemoteImageStored(std::function<void()> handler) override { onRemoteImageStored = std::move(handler); }

    std::vector<std::int64_t> resets;
    std::function<void()> onResolved;
    std::function<void()> onRemoteImageStored;
};

} // namespace kestrovane::test
