#pragma once

namespace kestrovane {

// How far the form scrolls to show the field that takes the focus.
namespace LauncherFormScroll {

struct Viewport {
    double contentY = 0;      // the content's offset at the viewport's top
    double height = 0;        // the viewport's height
    double contentHeight = 0; // the whole content's height
    double coveredBottom = 0; // how much of the viewport's bottom something in front (the footer) hides
};

// The content offset that shows the span `top`…`bottom` (content coordinates) with
// `margin` around it, clear of the covered bottom: unchanged when it is already in
// view, else the least scroll that shows it, its top first when it is taller than
// what shows; never past the content's ends.
[[nodiscard]] double contentYRevealing(const Viewport& viewport, double top, double bottom, double margin);

} // namespace LauncherFormScroll
} // namespace kestrovane
