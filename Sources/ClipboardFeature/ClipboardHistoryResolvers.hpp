#pragma once

#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "ClipboardFeature/ClipboardItemSnapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// What the history service asks of the snapshot resolver: the launcher's items
// for a query, at most `limit` of them.
class ClipboardSnapshotResolving {
public:
    virtual ~ClipboardSnapshotResolving() = default;
    [[nodiscard]] virtual std::vector<ClipboardItemSnapshot>
    snapshots(const std::vector<ClipboardHistoryEntry>& entries, std::string_view query, std::size_t limit) = 0;
};

// What the history service asks of the preview resolver.
class ClipboardPreviewResolving {
public:
    virtual ~ClipboardPreviewResolving() = default;
    // The remote preview files that entries with these texts still use.
    [[nodiscard]] virtual std::set<std::string> activeRemoteImageFilenames(const std::vector<std::string>& texts) = 0;
    // Forgets every remote preview and clears their folder for `revision`.
    virtual void resetRemoteImages(std::int64_t revision) = 0;
    // Called on the main thread for every resolved website icon or link preview,
    // and after each stored remote image preview.
    virtual void setOnResolved(std::function<void()> handler) = 0;
    virtual void setOnRemoteImageStored(std::function<void()> handler) = 0;
};

} // namespace kestrovane
