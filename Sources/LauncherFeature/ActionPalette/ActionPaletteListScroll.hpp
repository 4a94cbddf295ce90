#pragma once

#include "LauncherFeature/Scene/SceneRect.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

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
    // `firstActionID` is the list's first row, none for an empty list.
    [[nodiscard]] std::optional<Target> targetForSelection(std::optional<std::string_view> firstActionID,
                                                           const std::optional<std::string>& selectedActionID,
                                                           bool isOpenTransitionSettled) const;

    // The content offset that brings a row, `rowTop` down the content and `rowHeight`
    // high, to `edge` of the viewport, held within the content so the list never
    // scrolls past its ends.
    [[nodiscard]] static double contentOffset(Edge edge, double rowTop, double rowHeight, double viewportHeight,
                                              double contentHeight);

private:
    std::map<std::string, SceneRect> actionRowFrames_;
    double viewportHeight_ = 0;
};

} // namespace kestrovane
