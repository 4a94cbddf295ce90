#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Scene/SceneRect.hpp"

#include <optional>

namespace kestrovane {

// The launcher scene's own state: what belongs to the views and not to the model.
// One instance lives as long as the launcher view and is shared by reference.
// Every setter stores and notifies only a different value; a NaN progress always
// counts as different. Main thread only.
class LauncherSceneState {
public:
    enum class Field {
        commandListViewportFrame,
        footerContentFrame,
        isInlineResultsExpanded,
        isShowResultsSelected,
        loadingMorphProgress,
        selectedTrackingTimelineEventIndex,
    };

    LauncherSceneState() = default;
    LauncherSceneState(const LauncherSceneState&) = delete;
    LauncherSceneState& operator=(const LauncherSceneState&) = delete;

    Signal<Field> changed;

    [[nodiscard]] const SceneRect& commandListViewportFrame() const { return commandListViewportFrame_; }
    [[nodiscard]] const SceneRect& footerContentFrame() const { return footerContentFrame_; }
    [[nodiscard]] bool isInlineResultsExpanded() const { return isInlineResultsExpanded_; }
    [[nodiscard]] bool isShowResultsSelected() const { return isShowResultsSelected_; }
    // 0 at rest, 1 fully morphed into the loading indicator.
    [[nodiscard]] double loadingMorphProgress() const { return loadingMorphProgress_; }
    [[nodiscard]] int selectedTrackingTimelineEventIndex() const { return selectedTrackingTimelineEventIndex_; }

    void setCommandListViewportFrame(const SceneRect& frame);
    void setFooterContentFrame(const SceneRect& frame);
    void setIsInlineResultsExpanded(bool expanded);
    void setIsShowResultsSelected(bool selected);
    void setLoadingMorphProgress(double progress);
    void setSelectedTrackingTimelineEventIndex(int index);

    // The pending search-focus task; not observed.
    std::optional<CancellationToken> focusTask;
    // Cancels the pending search-focus task, if any, and forgets it.
    void cancelFocusTask();

private:
    SceneRect commandListViewportFrame_;
    SceneRect footerContentFrame_;
    bool isInlineResultsExpanded_ = false;
    bool isShowResultsSelected_ = false;
    double loadingMorphProgress_ = 0;
    int selectedTrackingTimelineEventIndex_ = 0;
};

} // namespace kestrovane
