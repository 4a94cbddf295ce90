/*
 * Holds the scene's view state behind setters that go through setIfChanged, each emitting its own
 * Field so that listeners can tell which value to read again. The pending focus task stands apart:
 * it is a plain optional token, and cancelling it emits nothing.
 */
#include "LauncherFeature/Scene/LauncherSceneState.hpp"

namespace kestrovane {

void LauncherSceneState::setCommandListViewportFrame(const SceneRect& frame) {
    setIfChanged(commandListViewportFrame_, frame, [this] { changed.emit(Field::commandListViewportFrame); });
}

void LauncherSceneState::setFooterContentFrame(const SceneRect& frame) {
    setIfChanged(footerContentFrame_, frame, [this] { changed.emit(Field::footerContentFrame); });
}

void LauncherSceneState::setIsInlineResultsExpanded(bool expanded) {
    setIfChanged(isInlineResultsExpanded_, expanded, [this] { changed.emit(Field::isInlineResultsExpanded); });
}

void LauncherSceneState::setIsShowResultsSelected(bool selected) {
    setIfChanged(isShowResultsSelected_, selected, [this] { changed.emit(Field::isShowResultsSelected); });
}

void LauncherSceneState::setLoadingMorphProgress(double progress) {
    // NaN compares unequal to everything, itself included, so it always notifies.
    setIfChanged(loadingMorphProgress_, progress, [this] { changed.emit(Field::loadingMorphProgress); });
}

void LauncherSceneState::setSelectedTrackingTimelineEventIndex(int index) {
    setIfChanged(selectedTrackingTimelineEventIndex_, index,
                 [this] { changed.emit(Field::selectedTrackingTimelineEventIndex); });
}

// Cancelling comes before the reset because steps already queued hold copies of this token and
// test it when they run; dropping it alone would let them go on.
void LauncherSceneState::cancelFocusTask() {
    if (focusTask) {
        focusTask->cancel();
        focusTask.reset();
    }
}

} // namespace kestrovane
