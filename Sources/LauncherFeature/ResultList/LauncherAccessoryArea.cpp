/*
 * Decides what a result row shows at its trailing edge from the command's accessory, its category
 * and whether the row is selected. It works on values only and leaves the command unchanged.
 */
#include "LauncherFeature/ResultList/LauncherAccessoryArea.hpp"

namespace kestrovane {

LauncherAccessoryArea LauncherAccessoryArea::make(const LauncherCommand& command, bool isSelected) {
    using Rendering = LauncherCommandAccessory::Rendering;
    const auto& accessory = command.presentation().accessory;
    // Returns early so that items, symbols and text keep their empty defaults beside the ring.
    if (accessory.rendering == Rendering::activity) {
        return {.showsActivityRing = true};
    }
    LauncherAccessoryArea area{.items = accessory.items, .trailingSymbol = accessory.trailingSystemImage};
    if (accessory.systemImage) {
        // A clipboard row offers its copy glyph only while it holds the selection.
        if (command.identity().category != CommandCategory::clipboard) {
            area.symbol = accessory.systemImage;
        } else if (isSelected) {
            area.symbol = accessory.systemImage;
            area.symbolStyle = SymbolStyle::copyGlyph;
        }
    }
    if (!accessory.text.empty()) {
        area.text = accessory.text;
        area.tint = accessory.tint;
        // Without a tint the style stays secondary, even when the rendering is a badge.
        if (accessory.tint) {
            area.textStyle = accessory.rendering == Rendering::badge ? TextStyle::badge : TextStyle::tinted;
        }
    }
    return area;
}

} // namespace kestrovane
