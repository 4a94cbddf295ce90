/*
 * Carries out the scene's focus, loading, timeline and inline-result operations, and hands them to
 * the key router and the lifecycle modifier as callbacks. Search focus runs as a chain of posted
 * steps sharing one cancellation token, which is kept in the scene state so that a later request
 * can stop it. Operations that depend on the model ask for the current snapshot when they run, so
 * they act on present data and not on what held when the callbacks were made.
 */
#include "LauncherFeature/Scene/LauncherSceneSurfaceOperations.hpp"

#include "KestrovaneShared/Async/CancellableTask.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSearchInputRow.hpp"

#include <algorithm>

namespace kestrovane {

// The scene state is shared and not copied, so it has to outlive this object. The snapshot comes
// through a function because each update may replace it.
LauncherSceneSurfaceOperations::LauncherSceneSurfaceOperations(
    LauncherSceneState& state, MainExecutor& main, std::function<const LauncherSceneSnapshot&()> currentSnapshot,
    LauncherSceneActions::Search search)
    : state_(state), main_(main), currentSnapshot_(std::move(currentSnapshot)), search_(std::move(search)) {}

void LauncherSceneSurfaceOperations::setSearchIsFocused(bool focused) {
    setIfChanged(searchIsFocused_, focused, [this] { changed.emit(Field::searchIsFocused); });
}

void LauncherSceneSurfaceOperations::setFocusedInlineArgumentID(std::optional<std::string> argumentID) {
    setIfChanged(focusedInlineArgumentID_, std::move(argumentID),
                 [this] { changed.emit(Field::focusedInlineArgumentID); });
}

// Focus is set in a posted step and not here, so a forced call's `false` and the later `true`
// reach listeners as two changes. Cancelling first keeps an older chain from running beside the
// new one.
void LauncherSceneSurfaceOperations::focusSearch(bool force) {
    state_.cancelFocusTask();
    if (force) {
        // So the field takes focus again even if it believes it already has it.
        setFocusedInlineArgumentID(std::nullopt);
        setSearchIsFocused(false);
    }
    const CancellationToken token;
    state_.focusTask = token;
    // Each pause leads to one more step after the first: an unforced call tries twice, a forced
    // one three times.
    auto pauses = force ? std::vector{focusRetryDelay, forcedFocusRetryDelay} : std::vector{focusRetryDelay};
    main_.post(CancellableTask(
        token, weakFactory_.bind(&LauncherSceneSurfaceOperations::focusSteps, token, std::move(pauses))));
}

void LauncherSceneSurfaceOperations::focusSteps(const CancellationToken& token,
                                                std::vector<std::chrono::milliseconds> pauses) {
    if (token.isCancelled()) {
        return;
    }
    // Emits only if focus was lost or not yet set, so a retry that finds it already true is
    // silent.
    setSearchIsFocused(true);
    if (pauses.empty()) {
        return;
    }
    // Takes the front pause off and passes the rest to the next step, so the list shrinks by one
    // each time and the chain ends when it is empty.
    const auto pause = pauses.front();
    pauses.erase(pauses.begin());
    // The executor's own handle is not kept: the task's token cancels the step.
    (void)main_.postAfter(pause, CancellableTask(token, weakFactory_.bind(&LauncherSceneSurfaceOperations::focusSteps,
                                                                          token, std::move(pauses))));
}

void LauncherSceneSurfaceOperations::releaseSearchFocus() {
    state_.cancelFocusTask();
    setSearchIsFocused(false);
    setFocusedInlineArgumentID(std::nullopt);
}

// Sets only the target of the morph; the progress towards it is kept separately in the scene
// state.
void LauncherSceneSurfaceOperations::updateLoading(bool isLoading) {
    setIfChanged(loadingMorphTarget_, isLoading ? 1.0 : 0.0, [this] { changed.emit(Field::loadingMorphTarget); });
}

int LauncherSceneSurfaceOperations::activeTrackingTimelineEventCount() const {
    return LauncherScenePresentationProjection(currentSnapshot_(), state_).activeTrackingTimelineEventCount();
}

void LauncherSceneSurfaceOperations::clampTrackingSelection() {
    const int count = activeTrackingTimelineEventCount();
    const int index = state_.selectedTrackingTimelineEventIndex();
    // With no events the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; hence the separate 0. Example: index 5 with 3 events becomes 2.
    state_.setSelectedTrackingTimelineEventIndex(count == 0 ? 0 : std::clamp(index, 0, count - 1));
}

void LauncherSceneSurfaceOperations::moveTrackingTimeline(int step) {
    const int count = activeTrackingTimelineEventCount();
    const int index = state_.selectedTrackingTimelineEventIndex() + step;
    // Stops at both ends and does not wrap: with 4 events, a step of 1 from index 3 gives 4 and is
    // held at 3. Testing the count as well keeps an empty timeline from yielding -1.
    state_.setSelectedTrackingTimelineEventIndex(index < 1 || count < 1 ? 0 : std::min(index, count - 1));
}

void LauncherSceneSurfaceOperations::setShowResultsSelected(bool selected) {
    state_.setIsShowResultsSelected(selected);
}

void LauncherSceneSurfaceOperations::revealInlineResults() {
    const LauncherScenePresentationProjection projection(currentSnapshot_(), state_);
    const auto sections = projection.listSections();
    // Sections may be present yet empty, so the commands are what count; with none, neither the
    // state nor the selection is touched.
    if (std::none_of(sections.begin(), sections.end(),
                     [](const CommandSection& section) { return !section.commands.empty(); })) {
        return;
    }
    expandInlineResults();
    const auto inlineResult = projection.inlineResult();
    // A tracking answer stays in the list, so it is selected itself and its timeline starts again
    // at the first event. Any other answer is shown only as the card, so the selection goes past
    // it.
    if (inlineResult && inlineResult->identity().category == CommandCategory::tracking) {
        state_.setSelectedTrackingTimelineEventIndex(0);
        search_.select(*inlineResult, SelectionSource::keyboard);
    } else {
        // The first visible command that is not the answer itself.
        search_.selectFirstVisible(inlineResult ? std::optional(inlineResult->id()) : std::nullopt,
                                   SelectionSource::keyboard);
    }
    focusSearch(false);
}

// The button's selection is cleared along with the expansion, since the results it stood for are
// now open.
void LauncherSceneSurfaceOperations::expandInlineResults() {
    state_.setIsInlineResultsExpanded(true);
    state_.setIsShowResultsSelected(false);
}

bool LauncherSceneSurfaceOperations::stepInlineArgumentFocus(bool backward) {
    // Search focus takes precedence: a remembered argument is ignored then, and stepping starts
    // from the search field, which an absent id stands for.
    const auto focused = searchIsFocused_ ? std::nullopt : focusedInlineArgumentID_;
    const auto target =
        LauncherSearchInputRow::fieldAfter(currentSnapshot_().search.selectedInlineArguments, focused, backward);
    if (!target) {
        return false;
    }
    // A target without an argument id is the search field. Writing both values moves the focus as
    // a whole, so the field that is left does not stay marked.
    setSearchIsFocused(!target->argumentID);
    setFocusedInlineArgumentID(target->argumentID);
    return true;
}

LauncherViewKeyRouter::Actions LauncherSceneSurfaceOperations::keyRoutingActions() const {
    using Self = LauncherSceneSurfaceOperations;
    // This action has to return a value, so it checks the weak reference by hand and answers false
    // once the object is gone. focusSearch is bound with `false`, so keys never force a refocus.
    return {
        .moveTrackingTimeline = weakFactory_.bind(&Self::moveTrackingTimeline),
        .setShowResultsSelected = weakFactory_.bind(&Self::setShowResultsSelected),
        .revealInlineResults = weakFactory_.bind(&Self::revealInlineResults),
        .focusSearch = weakFactory_.bind(&Self::focusSearch, false),
        .stepInlineArgumentFocus =
            [weak = weakFactory_.reference()](bool backward) {
                auto* self = weak.get();
                return self && self->stepInlineArgumentFocus(backward);
            },
        // The form's and the account panel's focus are their views': the scene adds them.
        .stepFormFocus = [](bool) { return false; },
        .stepAuthFocus = [] { return false; },
        .pressFocusedAuthButton = [] { return false; },
    };
}

LauncherSceneLifecycleModifier::Callbacks LauncherSceneSurfaceOperations::lifecycleCallbacks() const {
    using Self = LauncherSceneSurfaceOperations;
    // Here focusSearch is bound without its argument, which leaves the choice of forcing to the
    // caller.
    return {
        .onFocusSearch = weakFactory_.bind(&Self::focusSearch),
        .onReleaseSearchFocus = weakFactory_.bind(&Self::releaseSearchFocus),
        .onUpdateLoading = weakFactory_.bind(&Self::updateLoading),
        .onClampTrackingSelection = weakFactory_.bind(&Self::clampTrackingSelection),
    };
}

} // namespace kestrovane
