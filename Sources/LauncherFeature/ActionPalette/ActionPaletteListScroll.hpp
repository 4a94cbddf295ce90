#pragma once

#include "LauncherFeature/Scene/SceneRect.hpp"

#include <map>
#include <optional>
#include <span>
#include <string>

namespace kestrovane {

struct LauncherAction;

// Keeps the palette's selected row in view. Geometry is recorded only once the
// palette's open transition has settled, so the morphing card's first frames
// never move the list.
class ActionPaletteListScroll {
public:
    // Where a row is brought to in the viewport.
    enum class Edge { top, bottom, centre };

    struct Target {
        std::string actionID;
        Edge edge = Edge::centre;

        bool operator==(const Target&) const = default;
    };

    // Frames in the list's own coordinate space, by action id; true when stored.
    bool recordRowFrames(std::map<std::string, SceneRect> frames, bool isOpenTransitionSettled);
    bool recordViewportHeight(double height, bool isOpenTransitionSettled);

    // Where to scroll once the selection changed to `selectedActionID`; nothing
    // before the transition settled, for no selection, or for a row fully in view.
    [[nodiscard]] std::optional<Target> targetForSelection(std::span<const LauncherAction> actions,
                                                           const std::optional<std::string>& selectedActionID,
                                                           bool isOpenTransitionSettled) const;

private:
    std::map<std::string, SceneRect> actionRowFrames_;
    double viewportHeight_ = 0;
};

} // namespace kestrovane
