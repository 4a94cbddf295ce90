#include "LauncherFeature/ActionPalette/ActionPaletteListScroll.hpp"

#include "KestrovaneCommandKit/LauncherAction.hpp"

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
ActionPaletteListScroll::targetForSelection(std::span<const LauncherAction> actions,
                                            const std::optional<std::string>& selectedActionID,
                                            bool isOpenTransitionSettled) const {
    if (!selectedActionID || !isOpenTransitionSettled) {
        return std::nullopt;
    }
    const auto& id = *selectedActionID;
    if (!actions.empty() && actions.front().id == id) {
        return Target{id, Edge::top};
    }
    const auto frame = actionRowFrames_.find(id);
    if (viewportHeight_ <= 0 || frame == actionRowFrames_.end()) {
        return Target{id, Edge::centre}; // never laid out, or no viewport measured yet
    }
    if (frame->second.minY() < 0) {
        return Target{id, Edge::top};
    }
    if (frame->second.maxY() > viewportHeight_) {
        return Target{id, Edge::bottom};
    }
    return std::nullopt;
}

} // namespace kestrovane
