#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Scene/LauncherSceneActions.hpp"
#include "LauncherFeature/Scene/LauncherSceneLifecycleModifier.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyRouter.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class CancellationToken;
class LauncherSceneState;
class MainExecutor;
struct LauncherSceneSnapshot;

// What the scene surface does to its own state: search and inline-argument focus,
// the loading morph's target, the tracking-timeline selection, the show-results
// selection and the reveal of the results under an inline answer. The view binds
// its focus to the two focus values and writes back what the user changes.
// Every setter notifies only a different value. Main thread only.
class LauncherSceneSurfaceOperations {
public:
    enum class Field { searchIsFocused, focusedInlineArgumentID, loadingMorphTarget };

    // The field is focused again after these pauses: it may not take focus until the
    // view update that showed it has settled. A forced request tries once more.
    static constexpr std::chrono::milliseconds focusRetryDelay{50};
    static constexpr std::chrono::milliseconds forcedFocusRetryDelay{300};

    // `currentSnapshot` answers the snapshot the scene shows now.
    LauncherSceneSurfaceOperations(LauncherSceneState& state, MainExecutor& main,
                                   std::function<const LauncherSceneSnapshot&()> currentSnapshot,
                                   LauncherSceneActions::Search search);
    LauncherSceneSurfaceOperations(const LauncherSceneSurfaceOperations&) = delete;
    LauncherSceneSurfaceOperations& operator=(const LauncherSceneSurfaceOperations&) = delete;

    Signal<Field> changed;

    [[nodiscard]] bool searchIsFocused() const { return searchIsFocused_; }
    [[nodiscard]] const std::optional<std::string>& focusedInlineArgumentID() const { return focusedInlineArgumentID_; }
    // 1 while loading is requested, else 0; the view springs the morph progress towards it.
    [[nodiscard]] double loadingMorphTarget() const { return loadingMorphTarget_; }
    void setSearchIsFocused(bool focused);
    void setFocusedInlineArgumentID(std::optional<std::string> argumentID);

    // Cancels the pending focus task and starts a new one: next turn the field is
    // focused, then again after the retry pauses. `force` clears focus first.
    void focusSearch(bool force);
    void releaseSearchFocus();
    void updateLoading(bool isLoading);
    // Keeps the selected event inside the active timeline.
    void clampTrackingSelection();
    void moveTrackingTimeline(int step);
    void setShowResultsSelected(bool selected);
    // Expands the results under the inline answer and selects into them; nothing
    // when no further result exists.
    void revealInlineResults();
    void expandInlineResults();
    // Tab along the query row: the focus goes to the next field (the previous one
    // `backward`); false where the row has none.
    bool stepInlineArgumentFocus(bool backward);

    [[nodiscard]] LauncherViewKeyRouter::Actions keyRoutingActions() const;
    [[nodiscard]] LauncherSceneLifecycleModifier::Callbacks lifecycleCallbacks() const;

private:
    void focusSteps(const CancellationToken& token, std::vector<std::chrono::milliseconds> pauses);
    [[nodiscard]] int activeTrackingTimelineEventCount() const;

    LauncherSceneState& state_;
    MainExecutor& main_;
    std::function<const LauncherSceneSnapshot&()> currentSnapshot_;
    LauncherSceneActions::Search search_;
    bool searchIsFocused_ = false;
    std::optional<std::string> focusedInlineArgumentID_;
    double loadingMorphTarget_ = 0;
    WeakReferenceFactory<LauncherSceneSurfaceOperations> weakFactory_{*this};
};

} // namespace kestrovane
