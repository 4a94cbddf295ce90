#pragma once

namespace kestrovane {

// Where a command's icon is drawn; the scene decides and the result list passes it to its rows.
enum class CommandIconPresentationContext {
    rootCatalog,           // the launcher's root list
    nativeCommandScreen,   // a screen of the launcher's own commands
    importedCommandScreen, // a screen of an imported extension's commands
};

// The sizes, in points, of a command icon in one context.
struct CommandIconVisualMetrics {
    double tileSize = 0;             // side of the square tile
    double embeddedImageSize = 0;    // side of an untinted image inside a glass tile
    double templateImageSize = 0;    // side of a tinted (template) image inside a glass tile
    double symbolSize = 0;           // point size of a symbol on a glass tile
    double standaloneSymbolSize = 0; // point size of a symbol drawn without a tile
    double cornerRadius = 0;         // of tiles and clipped images

    bool operator==(const CommandIconVisualMetrics&) const = default;
};

// The two native contexts share one set of metrics; imported screens draw smaller tiles.
[[nodiscard]] CommandIconVisualMetrics metrics(CommandIconPresentationContext context);

} // namespace kestrovane
