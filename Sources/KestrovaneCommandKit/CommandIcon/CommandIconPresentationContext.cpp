/*
 * Picks the icon sizes for a context: the compact set for imported screens, the 28-point set for
 * anything else.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"

namespace kestrovane {

CommandIconVisualMetrics metrics(CommandIconPresentationContext context) {
    if (context == CommandIconPresentationContext::importedCommandScreen) {
        return {.tileSize = 22,
                .embeddedImageSize = 20,
                .templateImageSize = 15,
                .symbolSize = 12,
                .standaloneSymbolSize = 17,
                .cornerRadius = 5.5};
    }
    // Both sets keep the corner radius at a quarter of the tile: 28 / 4 = 7 here, 22 / 4 = 5.5
    // above.
    return {.tileSize = 28,
            .embeddedImageSize = 26,
            .templateImageSize = 19,
            .symbolSize = 15,
            .standaloneSymbolSize = 20,
            .cornerRadius = 7};
}

} // namespace kestrovane
