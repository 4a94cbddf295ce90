#pragma once

#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"
#include "LauncherFeature/Scene/LauncherResultContentDestination.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherSearchSurfaceState.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class LauncherSceneState;

// The presentation values several surfaces derive from one snapshot and the scene
// state, computed anew on every read but the inline answer, which takes a scan of
// the whole list and is kept from the first. It refers to both and lives for one update.
class LauncherScenePresentationProjection {
public:
    LauncherScenePresentationProjection(const LauncherSceneSnapshot& snapshot, const LauncherSceneState& state)
        : snapshot_(snapshot), state_(state) {}

    [[nodiscard]] const LauncherSceneSnapshot& snapshot() const { return snapshot_; }
    [[nodiscard]] const LauncherSceneState& state() const { return state_; }

    // The open tracking destination's command, refreshed from the list when it is there.
    [[nodiscard]] std::optional<LauncherCommand> trackingCommand() const;
    // The command shown as the inline answer card.
    [[nodiscard]] std::optional<LauncherCommand> inlineResult() const;
    // What the search surfaces show: the open tracking command, else the inline answer.
    [[nodiscard]] std::optional<LauncherCommand> searchSurfaceResult() const;
    // The visible sections without a non-tracking inline answer: what the list shows
    // below the card.
    [[nodiscard]] std::vector<CommandSection> listSections() const;
    // What the result surface's list draws: `listSections`, or, while the footer's
    // palette or menu opens the surface over an answer with nothing under it, the
    // answer's own card, so the menu opens over what it acts on.
    [[nodiscard]] std::vector<CommandSection> drawnListSections() const;
    [[nodiscard]] std::optional<LauncherCommand> activeTrackingTimelineCommand() const;
    [[nodiscard]] int activeTrackingTimelineEventCount() const;
    [[nodiscard]] std::string placeholder() const;
    [[nodiscard]] bool showsScheduleOverview() const;
    [[nodiscard]] std::optional<MediaPlaybackSnapshot> mediaSuggestion() const;
    [[nodiscard]] std::optional<std::string> contextSurfaceID() const;
    [[nodiscard]] bool showsContextSurface() const;
    [[nodiscard]] LauncherSearchSurfaceState searchSurfaceState() const;
    // Whether the results under an inline answer are shown: expanded by the user, or
    // while the footer's palette or menu is open, as the footer that holds them is.
    [[nodiscard]] bool showsInlineResults() const;
    [[nodiscard]] LauncherResultContentDestination destination() const;
    // The command list's identity: "root", or "scope:" and the scope's title.
    [[nodiscard]] std::string resultsListTransitionID() const;
    // How much of the list's bottom the footer covers, at least 126.
    [[nodiscard]] double commandListBottomSafeArea() const;
    [[nodiscard]] bool shouldScrollToTopOnPresentation() const;

    // The first command, in section order, with the expanded id or carrying the
    // expanded tracking number; none when both are absent.
    [[nodiscard]] static std::optional<LauncherCommand>
    openedTrackingCommand(const std::optional<std::string>& expandedCommandID,
                          const std::optional<std::string>& expandedTrackingNumber,
                          const std::vector<CommandSection>& sections);
    // The command's tracking events; with the filter on, those whose text holds every
    // word of the filter text, compared case- and diacritic-insensitively.
    [[nodiscard]] static std::vector<LauncherTrackingEventContent>
    filteredTrackingEvents(const LauncherCommand& command, std::string_view filterText, bool isFilterApplied);

private:
    [[nodiscard]] std::optional<LauncherCommand> findInlineResult() const;
    [[nodiscard]] bool isDocumentPresented() const;
    [[nodiscard]] bool isQueryBlank() const;

    const LauncherSceneSnapshot& snapshot_;
    const LauncherSceneState& state_;
    mutable std::optional<std::optional<LauncherCommand>> inlineResult_;
};

} // namespace kestrovane
