#pragma once

#include "KestrovaneCommandKit/CommandList.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Interaction/LauncherSelection.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// How the selection follows a newly published list.
struct LauncherSelectionSync {
    std::vector<std::string> visibleIDs{};   // in display order
    std::optional<SelectionSource> source{}; // recorded when the selection moves
    bool preferFirst = false;                // move to the top even when the selected row is still listed
    bool selectsMediaPlayback = false;       // the now-playing row leads the list
};

// Which row of the result list is highlighted: a command by id, nothing, or the
// now-playing row. Moves the highlight for the arrow and page keys and recalls
// earlier queries with Up on the top row of an empty root list. Main thread only.
//
// Every operation below is one observed mutation of `state`: `stateChanged` fires
// on each call, also when nothing changed, except the plain setter.
class LauncherCommandSelectionSession {
public:
    LauncherCommandSelectionSession() = default;
    LauncherCommandSelectionSession(const LauncherCommandSelectionSession&) = delete;
    LauncherCommandSelectionSession& operator=(const LauncherCommandSelectionSession&) = delete;

    [[nodiscard]] const LauncherSelectionState& state() const { return state_; }
    // Notifies only when the state differs.
    void setState(LauncherSelectionState state);
    // One mutation by the caller; always notifies.
    void modifyState(const std::function<void(LauncherSelectionState&)>& mutation);

    [[nodiscard]] bool isNavigatingQueryHistory() const { return isNavigatingQueryHistory_; }
    void setIsNavigatingQueryHistory(bool navigating);

    void select(const std::string& id, SelectionSource source);
    void selectFirstVisible(const CommandList& commands, const std::optional<std::string>& excludedID,
                            SelectionSource source);
    void selectMediaPlayback(SelectionSource source);
    void selectPreferredOrFirst(const std::optional<std::string>& preferredID, SelectionSource source,
                                const CommandList& commands);
    void syncSelection(const LauncherSelectionSync& sync);
    LauncherSelectionMoveResult move(int step, const LauncherSelectionMoveContext& context);
    void applyMediaPlaybackPreference(bool available);
    void clearMediaPlaybackSelection();
    void setPrefersMediaPlaybackOnPresentation(bool prefers);
    void resetQueryHistoryNavigation();
    // Runs `body` with the history navigation flag raised, so the query it sets
    // does not end the navigation.
    void withQueryHistoryNavigation(const std::function<void()>& body);

    // The command acting as selected: the fallback (the opened tracking command)
    // wins; with no explicit selection the top row counts as selected.
    [[nodiscard]] std::optional<LauncherCommand> selectedCommand(const CommandList& commands,
                                                                 const std::optional<LauncherCommand>& fallback) const;

    [[nodiscard]] const LauncherSelection& selection() const { return state_.selection; }
    [[nodiscard]] SelectionSource source() const { return state_.source; }
    [[nodiscard]] std::optional<std::string> selectedCommandID() const;
    [[nodiscard]] bool isMediaPlaybackSelected() const;

    Signal<> stateChanged;
    Signal<> isNavigatingQueryHistoryChanged;

private:
    std::optional<LauncherSelectionMoveResult> recallQueryHistory(int step, const LauncherSelectionMoveContext& context,
                                                                  LauncherSelectionState& state) const;

    LauncherSelectionState state_;
    bool isNavigatingQueryHistory_ = false;
};

} // namespace kestrovane
