/*
 * Sizes the action card by measuring each of its text lines with that line's insets and keeping
 * the widest, and passes a clicked row to the scene's menu callbacks.
 */
#include "LauncherFeature/ActionPalette/ActionPaletteView.hpp"

#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"

#include <algorithm>

namespace kestrovane::ActionPaletteView {

double preferredWidth(const LauncherActionPaletteSnapshot& snapshot, double maxAvailableWidth,
                      const LauncherTextMeasurer& measurer) {
    // The padding, icon tile and spacing each line of the card adds to its text.
    constexpr double titleInsets = 26;
    constexpr double searchInsets = 54;
    constexpr double actionRowInsets = 82;
    constexpr double keyCapsInsets = 22;
    constexpr double minimumWidth = 292;
    constexpr double maximumWidth = 380;

    // A missing context title measures as empty text but still counts its insets.
    double widest = std::max(measurer.width(snapshot.contextTitle.value_or(""), captionFont) + titleInsets,
                             measurer.width(searchPlaceholder, searchFont) + searchInsets);
    for (const auto& action : snapshot.actions) {
        double row = measurer.width(action.title, titleFont) + actionRowInsets;
        // Key caps share the row with the title, so their width adds to it: 200 + 82 + 30 + 22 =
        // 334.
        if (action.shortcut) {
            row += measurer.width(action.shortcut->displayText(), captionFont) + keyCapsInsets;
        }
        widest = std::max(widest, row);
    }
    // The panel's limit is applied last and beats the minimum: with 250 available the card is 250
    // wide, not 292.
    return std::min(std::clamp(widest, minimumWidth, maximumWidth), maxAvailableWidth);
}

void open(const LauncherSceneActions::Menus& actions, const LauncherAction& action) {
    actions.selectAction(action);
    actions.executeAction(action);
}

} // namespace kestrovane::ActionPaletteView
