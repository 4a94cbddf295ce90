/*
 * Stores row frames and the viewport height, then works out from them which edge a newly selected
 * row should be brought to. contentOffset turns such an edge into a scroll position. Both
 * recorders return false for an unchanged value, so a caller can tell whether anything new was
 * stored.
 */
#include "LauncherFeature/ActionPalette/ActionPaletteListScroll.hpp"

#include <algorithm>

namespace kestrovane {

bool ActionPaletteListScroll::recordRowFrames(std::map<std::string, SceneRect> frames, bool isOpenTransitionSettled) {
    if (!isOpenTransitionSettled || frames == actionRowFrames_) {
        return false;
    }
    actionRowFrames_ = std::move(frames);
    return true;
}

bool ActionPaletteListScroll::recordViewportHeight(double height, bool isOpenTransitionSettled) {
    if (!isOpenTransitionSettled || height == viewportHeight_) {
        return false;
    }
    viewportHeight_ = height;
    return true;
}

std::optional<ActionPaletteListScroll::Target>
ActionPaletteListScroll::targetForSelection(std::optional<std::string_view> firstActionID,
                                            const std::optional<std::string>& selectedActionID,
                                            bool isOpenTransitionSettled) const {
    if (!selectedActionID || !isOpenTransitionSettled) {
        return std::nullopt;
    }
    const auto& id = *selectedActionID;
    // Comes before the frame lookup, so the first row goes to the top even when unmeasured or
    // already in view.
    if (firstActionID == id) {
        return Target{id, Edge::top};
    }
    const auto frame = actionRowFrames_.find(id);
    if (viewportHeight_ <= 0 || frame == actionRowFrames_.end()) {
        return Target{id, Edge::centre}; // never laid out, or no viewport measured yet
    }
    // Tested before the bottom edge, so a row that overflows both ends is aligned to its top.
    if (frame->second.minY() < 0) {
        return Target{id, Edge::top};
    }
    if (frame->second.maxY() > viewportHeight_) {
        return Target{id, Edge::bottom};
    }
    return std::nullopt;
}

double ActionPaletteListScroll::contentOffset(Edge edge, double rowTop, double rowHeight, double viewportHeight,
                                              double contentHeight) {
    double offset = rowTop;
    switch (edge) {
    case Edge::top:
        break;
    case Edge::bottom:
        offset = rowTop + rowHeight - viewportHeight;
        break;
    case Edge::centre:
        // For a row at 190, 38 high, in a viewport of 200, centre gives 190 - 81 = 109 and bottom
        // gives 28.
        offset = rowTop + (rowHeight - viewportHeight) / 2;
        break;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; content
    // shorter than the viewport stays at 0.
    return std::clamp(offset, 0.0, std::max(contentHeight - viewportHeight, 0.0));
}

} // namespace kestrovane
