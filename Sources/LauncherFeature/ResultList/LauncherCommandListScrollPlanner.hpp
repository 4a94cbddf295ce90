#pragma once

#include "LauncherFeature/Scene/LauncherCommandListMetrics.hpp"
#include "LauncherFeature/Scene/LauncherCommandListSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherCommandListVisibleBand.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The id of the spacer at the top of the list's content: every scroll to the top targets it.
inline constexpr std::string_view commandListTopID = "__command-list-top__";

// A scroll the result list carries out: the row (or spacer, or timeline event)
// with `targetID` is moved so that `anchor` of it meets `anchor` of the viewport.
struct LauncherCommandListScroll {
    enum class Timing {
        now,              // inside the current update, not animated
        nextTurn,         // after the current update, not animated
        nextTurnAnimated, // after the current update, eased in and out over timelineScrollSeconds
    };
    static constexpr double timelineScrollSeconds = 0.16;

    std::string targetID;
    LauncherCommandListMetrics::ScrollAnchor anchor;
    Timing timing = Timing::now;

    [[nodiscard]] static LauncherCommandListScroll toTop();

    bool operator==(const LauncherCommandListScroll&) const = default;
};

// Decides where the result list scrolls when its snapshot changes: to the top, to
// the selected row (from the visibility the rows reported, else from predicted
// heights) or to the selected event of a parcel timeline. The first snapshot after
// the list is made scrolls nowhere.
class LauncherCommandListScrollPlanner {
public:
    using RowVisibilities = std::map<std::string, LauncherCommandListMetrics::RowVisibility, std::less<>>;

    // The scrolls the change from the previous snapshot asks for, in order.
    [[nodiscard]] std::vector<LauncherCommandListScroll> update(const LauncherCommandListSnapshot& snapshot,
                                                                const LauncherCommandListVisibleBand& band);
    // Keeps what the laid-out rows reported together; false when nothing changed.
    bool setRowVisibilities(RowVisibilities visibilities);
    [[nodiscard]] const RowVisibilities& rowVisibilities() const { return rowVisibilities_; }

private:
    // The snapshot fields whose changes scroll the list.
    struct Triggers {
        std::optional<std::string> selectedCommandID;
        std::optional<std::string> selectedTrackingTimelineEventScrollID;
        bool isMediaPlaybackSelected = false;
        std::optional<std::string> visibleCommandsFirstID;
        std::optional<std::string> mediaSuggestionPlaybackID;
        std::int64_t presentationRevision = 0;
        bool isCommandScopeActive = false;
        std::optional<std::string> commandScopeTitle;
    };

    [[nodiscard]] std::optional<LauncherCommandListScroll>
    scrollToSelectedRow(const std::string& commandID, const LauncherCommandListSnapshot& snapshot,
                        const LauncherCommandListVisibleBand& band) const;

    std::optional<Triggers> previous_;
    RowVisibilities rowVisibilities_;
};

// The layout the list's metrics read from its snapshot.
[[nodiscard]] LauncherCommandListMetrics::ListLayout listLayout(const LauncherCommandListSnapshot& snapshot);

} // namespace kestrovane
