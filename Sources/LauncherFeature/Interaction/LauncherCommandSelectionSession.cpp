/*
 * Moves one highlight over a list of command ids that the caller passes in on each call, with the
 * now-playing row acting as an extra position above the first id. Most operations edit the stored
 * state inside a modifyState closure, and the readers at the end answer from that same state. A
 * key press enters through move, which first offers the step to recallQueryHistory and goes on to
 * the rows when that declines. The history position and its entries stay in the state between
 * presses until resetQueryHistoryNavigation drops them.
 */
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>

namespace kestrovane {

namespace {

namespace Selected = LauncherSelections;
namespace Moved = LauncherSelectionMoveResults;

// Points into the selection it was given, so the pointer must not be used after that selection is
// reassigned. Null stands for both an empty selection and the now-playing row; a caller that
// treats those differently has to test isMedia as well.
const std::string* commandID(const LauncherSelection& selection) {
    const auto* command = std::get_if<Selected::Command>(&selection);
    return command ? &command->id : nullptr;
}

bool isMedia(const LauncherSelection& selection) {
    return std::holds_alternative<Selected::MediaPlayback>(selection);
}

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Reaching the row by key also uses up the presentation preference, so it cannot be applied a
// second time later.
void selectMediaRow(LauncherSelectionState& state) {
    state.prefersMediaPlaybackOnPresentation = false;
    state.source = SelectionSource::keyboard;
    state.selection = Selected::MediaPlayback{};
}

void selectByKeyboard(LauncherSelectionState& state, const std::string& id) {
    state.source = SelectionSource::keyboard;
    state.selection = Selected::Command{id};
}

} // namespace

void LauncherCommandSelectionSession::setState(LauncherSelectionState state) {
    assertMainThread();
    setIfChanged(state_, std::move(state), [this] { stateChanged.emit(); });
}

// The signal follows the mutation, so listeners see the finished state. A return inside one of the
// closures below leaves just that closure, and the signal still fires.
void LauncherCommandSelectionSession::modifyState(const std::function<void(LauncherSelectionState&)>& mutation) {
    assertMainThread();
    mutation(state_);
    stateChanged.emit();
}

void LauncherCommandSelectionSession::setIsNavigatingQueryHistory(bool navigating) {
    assertMainThread();
    setIfChanged(isNavigatingQueryHistory_, navigating, [this] { isNavigatingQueryHistoryChanged.emit(); });
}

void LauncherCommandSelectionSession::select(const std::string& id, SelectionSource source) {
    assertMainThread();
    modifyState([&](LauncherSelectionState& state) {
        state.source = source;
        state.selection = Selected::Command{id};
    });
}

// Skips the excluded id: with a and b listed and a excluded, b is selected. With nothing left to
// select the selection becomes None and the recorded source keeps its old value.
void LauncherCommandSelectionSession::selectFirstVisible(const CommandList& commands,
                                                         const std::optional<std::string>& excludedID,
                                                         SelectionSource source) {
    assertMainThread();
    modifyState([&](LauncherSelectionState& state) {
        const auto first = std::find_if(commands.begin(), commands.end(), [&](const LauncherCommand& command) {
            return !excludedID || command.id() != *excludedID;
        });
        if (first == commands.end()) {
            state.selection = Selected::None{};
            return;
        }
        state.source = source;
        state.selection = Selected::Command{first->id()};
    });
}

void LauncherCommandSelectionSession::selectMediaPlayback(SelectionSource source) {
    assertMainThread();
    modifyState([&](LauncherSelectionState& state) {
        state.prefersMediaPlaybackOnPresentation = false;
        state.source = source;
        state.selection = Selected::MediaPlayback{};
    });
}

// Tries the preferred id first, then the first command that is not a file result, then the first
// row of any kind. The given source is recorded just for a preferred id that is listed; a fallback
// counts as query. With file rows f1 and f2 above command c and no preferred match, c is chosen.
void LauncherCommandSelectionSession::selectPreferredOrFirst(const std::optional<std::string>& preferredID,
                                                             SelectionSource source, const CommandList& commands) {
    assertMainThread();
    modifyState([&](LauncherSelectionState& state) {
        const auto byID = [&](const LauncherCommand& command) { return preferredID && command.id() == *preferredID; };
        if (preferredID && std::any_of(commands.begin(), commands.end(), byID)) {
            state.selection = Selected::Command{*preferredID};
            state.source = source;
            return;
        }
        // File results arrive late and must not take the highlight from the commands.
        auto chosen = std::find_if(commands.begin(), commands.end(), [](const LauncherCommand& command) {
            return command.identity().category != CommandCategory::fileSearch;
        });
        // Reached with file results alone or with an empty list. For the empty list begin() equals
        // end(), which the next check turns into None.
        if (chosen == commands.end()) {
            chosen = commands.begin();
        }
        if (chosen == commands.end()) {
            state.selection = Selected::None{};
            return;
        }
        state.selection = Selected::Command{chosen->id()};
        state.source = SelectionSource::query;
    });
}

// Keeps the highlighted row where it can and otherwise moves to the top. With a, b, c listed and b
// selected, b stays; with preferFirst the highlight goes to a, or to the now-playing row when that
// leads. A row that stays returns before the source is recorded.
void LauncherCommandSelectionSession::syncSelection(const LauncherSelectionSync& sync) {
    assertMainThread();
    modifyState([&](LauncherSelectionState& state) {
        if (isMedia(state.selection)) {
            if (sync.selectsMediaPlayback) {
                return;
            }
            // The now-playing row no longer leads the list. Emptying the selection makes the id
            // test below fail, so the highlight falls through to the first command.
            state.selection = Selected::None{};
        }
        if (const auto* id = commandID(state.selection); id && !sync.preferFirst && contains(sync.visibleIDs, *id)) {
            return;
        }
        if (sync.source) {
            state.source = *sync.source;
        }
        if (sync.selectsMediaPlayback) {
            state.selection = Selected::MediaPlayback{};
        } else if (!sync.visibleIDs.empty()) {
            state.selection = Selected::Command{sync.visibleIDs.front()};
        } else {
            state.selection = Selected::None{};
        }
    });
}

// An empty result means the step was not taken and move treats it as an ordinary one; any value
// ends the move. The changes go to the state passed in, which lets this const method work inside
// move's own mutation.
std::optional<LauncherSelectionMoveResult>
LauncherCommandSelectionSession::recallQueryHistory(int step, const LauncherSelectionMoveContext& context,
                                                    LauncherSelectionState& state) const {
    if (step >= 0 || !context.isRootCommandListActive) {
        return std::nullopt;
    }
    const bool starting = !state.queryHistoryIndex.has_value();
    // The start conditions are tested on the first press alone. A recalled query fills the search
    // text, so testing for an empty query again would end the recall after one entry.
    if (starting) {
        const auto& visible = context.visibleCommandIDs;
        const bool mediaSelected = isMedia(state.selection);
        bool onTopRow = false;
        if (!visible.empty()) {
            // With a selectable now-playing row, that row is the top, and Up on the first command
            // has to reach it before any recall starts. Without it, having no selection counts as
            // the top row too.
            if (context.canSelectMediaPlayback) {
                onTopRow = mediaSelected;
            } else {
                const auto* id = commandID(state.selection);
                onTopRow = !mediaSelected && (!id || *id == visible.front());
            }
        } else {
            onTopRow = mediaSelected && context.canSelectMediaPlayback;
        }
        if (!context.queryIsEmpty || !onTopRow) {
            return std::nullopt;
        }
        // Copied once at the start, so the index keeps pointing into the same list while the user
        // steps through it.
        state.queryHistoryEntries = context.queryHistoryEntries;
    }
    // Also keeps the unsigned size() - 1 below from wrapping around.
    if (state.queryHistoryEntries.empty()) {
        return std::nullopt;
    }
    const std::size_t last = state.queryHistoryEntries.size() - 1;
    // Walks towards the end of the entries and stops there. With three entries the presses give 0,
    // 1 and 2; the fourth computes min(3, 2) = 2, equal to the current index, and is reported as
    // Handled so that the highlight does not move instead.
    const std::size_t next = starting ? 0 : std::min(*state.queryHistoryIndex + 1, last);
    if (!starting && next == *state.queryHistoryIndex) {
        return Moved::Handled{};
    }
    state.queryHistoryIndex = next;
    return Moved::QueryHistory{state.queryHistoryEntries[next]};
}

// Decides in a fixed order: history recall, the now-playing row, then the command rows. Handled
// tells the caller that the press was taken without a change of selection.
LauncherSelectionMoveResult LauncherCommandSelectionSession::move(int step,
                                                                  const LauncherSelectionMoveContext& context) {
    assertMainThread();
    LauncherSelectionMoveResult result = Moved::Selection{};
    modifyState([&](LauncherSelectionState& state) {
        if (auto recalled = recallQueryHistory(step, context, state)) {
            result = *recalled;
            return;
        }
        const auto& visible = context.visibleCommandIDs;
        if (context.canSelectMediaPlayback) {
            if (isMedia(state.selection)) {
                // Nothing lies above this row, and without commands nothing lies below it. A
                // downward step of any size lands on the first command, so a page step does not
                // skip rows from here.
                if (step <= 0 || visible.empty()) {
                    result = Moved::Handled{};
                } else {
                    selectByKeyboard(state, visible.front());
                }
                return;
            }
            if (visible.empty()) {
                selectMediaRow(state);
                return;
            }
            const auto* id = commandID(state.selection);
            // A missing selection, or an id that has left the list, is treated as the top row, so
            // Up still leads to the now-playing row.
            const bool onTopRow = !id || *id == visible.front() || !contains(visible, *id);
            if (step < 0 && onTopRow) {
                selectMediaRow(state);
                return;
            }
        }
        // Reached when no now-playing row can take the highlight. Leaving here keeps the upper
        // bound of the clamp below from becoming -1.
        if (visible.empty()) {
            state.source = SelectionSource::keyboard;
            state.selection = Selected::None{};
            return;
        }
        const int count = static_cast<int>(visible.size());
        // No selection or an unlisted id counts as row 0, as in selectedCommand. The first Down
        // therefore goes to the second row.
        int position = 0;
        if (const auto* id = commandID(state.selection)) {
            const auto found = std::find(visible.begin(), visible.end(), *id);
            position = found == visible.end() ? 0 : static_cast<int>(found - visible.begin());
        }
        // Wrapping happens just from the last row. A step that would overshoot stops at the end
        // first, and the next one wraps.
        if (step > 0 && position == count - 1) {
            if (context.canSelectMediaPlayback && context.keepsMediaInSelectionCycle) {
                selectMediaRow(state);
            } else {
                selectByKeyboard(state, visible.front());
            }
            return;
        }
        // With five rows, position 2 and step 10 give clamp(12, 0, 4) = 4. Up from row 0 gives
        // clamp(-1, 0, 4) = 0, so upward steps do not wrap.
        selectByKeyboard(state, visible[std::clamp(position + step, 0, count - 1)]);
    });
    return result;
}

// Applies while the source is still programmatic, so a choice made by key or query is not
// overridden. If the row is not available yet, the preference is kept for a later call.
void LauncherCommandSelectionSession::applyMediaPlaybackPreference(bool available) {
    assertMainThread();
    modifyState([&](LauncherSelectionState& state) {
        if (available && state.prefersMediaPlaybackOnPresentation && state.source == SelectionSource::programmatic) {
            state.selection = Selected::MediaPlayback{};
            state.prefersMediaPlaybackOnPresentation = false;
        }
    });
}

void LauncherCommandSelectionSession::clearMediaPlaybackSelection() {
    assertMainThread();
    modifyState([](LauncherSelectionState& state) {
        if (isMedia(state.selection)) {
            state.selection = Selected::None{};
        }
    });
}

void LauncherCommandSelectionSession::setPrefersMediaPlaybackOnPresentation(bool prefers) {
    assertMainThread();
    modifyState([&](LauncherSelectionState& state) { state.prefersMediaPlaybackOnPresentation = prefers; });
}

// Both parts go together: an unset index is what makes the next Up check its start conditions and
// take a new copy of the entries.
void LauncherCommandSelectionSession::resetQueryHistoryNavigation() {
    assertMainThread();
    modifyState([](LauncherSelectionState& state) {
        state.queryHistoryEntries.clear();
        state.queryHistoryIndex.reset();
    });
}

// The flag covers what body does before it returns, not work it leaves for later. It is a plain
// bool, so the end of a nested call lowers it for the outer one too.
void LauncherCommandSelectionSession::withQueryHistoryNavigation(const std::function<void()>& body) {
    assertMainThread();
    setIsNavigatingQueryHistory(true);
    body();
    setIsNavigatingQueryHistory(false);
}

// The now-playing row is tested before the fallback and yields no command even when a fallback is
// given. An id that is no longer listed counts as no selection: with a and b listed and x
// selected, the answer is a.
std::optional<LauncherCommand>
LauncherCommandSelectionSession::selectedCommand(const CommandList& commands,
                                                 const std::optional<LauncherCommand>& fallback) const {
    if (isMedia(state_.selection)) {
        return std::nullopt;
    }
    if (fallback) {
        return fallback;
    }
    if (const auto* id = commandID(state_.selection)) {
        const auto found = std::find_if(commands.begin(), commands.end(),
                                        [&](const LauncherCommand& command) { return command.id() == *id; });
        if (found != commands.end()) {
            return *found;
        }
    }
    if (commands.empty()) {
        return std::nullopt;
    }
    return commands.front();
}

// Reports the explicit selection alone, without the top-row substitute that selectedCommand makes.
std::optional<std::string> LauncherCommandSelectionSession::selectedCommandID() const {
    if (const auto* id = commandID(state_.selection)) {
        return *id;
    }
    return std::nullopt;
}

bool LauncherCommandSelectionSession::isMediaPlaybackSelected() const {
    return isMedia(state_.selection);
}

} // namespace kestrovane
