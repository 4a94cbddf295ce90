/*
 * Flattens the description of a command's icon into plain values that QML can read. A command is
 * first resolved to the kind drawn without its image and, optionally, the kind drawn with it; a
 * visitor then turns either into a record tagged with a kind name. Tile, image and shadow styles
 * pass through shared converters, which turn enumerators into strings and absent colours into
 * invalid ones. The functions keep no state between calls.
 */
#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconImageStyle.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconTileStyle.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include <QList>

#include <string>
#include <utility>
#include <vector>

namespace kestrovane {
namespace {

// These strings are a contract with IconTileItem, whose gradient code compares against
// "leadingToTrailing" and "topToBottom" and draws any other text as the diagonal. Renaming one
// here alone would change the drawing without an error.
QString directionName(IconGradient::Direction direction) {
    switch (direction) {
    case IconGradient::Direction::topToBottom:
        return QStringLiteral("topToBottom");
    case IconGradient::Direction::topLeadingToBottomTrailing:
        return QStringLiteral("topLeadingToBottomTrailing");
    case IconGradient::Direction::leadingToTrailing:
        return QStringLiteral("leadingToTrailing");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new direction is left out.
    return {};
}

// IconImageItem compares these strings when it cuts the image. There "none" and the empty string
// both mean no cut, and any other name but "circle" gives a rounded rectangle.
QString clipName(IconImageClip clip) {
    switch (clip) {
    case IconImageClip::none:
        return QStringLiteral("none");
    case IconImageClip::roundedRectangle:
        return QStringLiteral("roundedRectangle");
    case IconImageClip::circle:
        return QStringLiteral("circle");
    }
    return {};
}

// Keeps the order of the shadows, which matters because the items paint them in list order, later
// ones over earlier ones.
QList<SoftShadow> shadowListProperties(const std::vector<IconShadow>& shadows) {
    QList<SoftShadow> list;
    list.reserve(static_cast<qsizetype>(shadows.size()));
    for (const auto& shadow : shadows) {
        list.append(shadowProperties(shadow));
    }
    return list;
}

// Shared by the symbol glass kind and the remote kind, whose fallback is such a tile. A caller
// that wants another kind name must overwrite `kind` afterwards.
CommandIconKindValue symbolGlass(const std::string& systemImage, const IconTileStyle& tile,
                                 const CommandIconVisualMetrics& metrics) {
    return {.kind = QStringLiteral("symbolGlass"),
            .systemImage = QString::fromStdString(systemImage),
            .symbolSize = metrics.symbolSize,
            .symbolShadow = shadowProperties(glassSymbolShadow()),
            .tile = tileStyleProperties(tile),
            .tileSize = metrics.tileSize,
            .cornerRadius = metrics.cornerRadius};
}

// The remote icon's fallback: a secondary symbol tile that also casts the frame's shadow.
IconTileStyle remoteFallbackTile() {
    // The frame's shadow goes in last, so it is painted over the shadows the tile style already
    // has.
    auto tile = symbolGlassTileStyle(IconColor{SystemColor::secondary}, false);
    tile.shadows.push_back(remoteIconShadow());
    return tile;
}

// The visitor for the variant of icon kinds. std::visit needs a call that fits every alternative,
// so a new kind without an overload here fails to compile. Fields an overload does not name keep
// the defaults of CommandIconKindValue, such as 28 for `size` and `tileSize`.
struct KindProperties {
    CommandIconKindValue operator()(const CommandIconKind::ProgressIndicator&) const {
        return {.kind = QStringLiteral("progress")};
    }
    CommandIconKindValue operator()(const CommandIconKind::ColorSwatchCommandIcon& swatch) const {
        return {.kind = QStringLiteral("colorSwatch"), .color = qColor(swatch.color)};
    }
    CommandIconKindValue operator()(const CommandIconKind::CalendarCommandIcon& calendar) const {
        return {.kind = QStringLiteral("calendar"),
                .systemImage = QString::fromStdString(calendar.systemImage),
                .tile = tileStyleProperties(calendarTileStyle())};
    }
    // Carries its fallback symbol tile's values besides its own.
    CommandIconKindValue operator()(const CommandIconKind::RemoteCommandIcon& remote) const {
        // Starts from the complete fallback tile and then replaces the kind name, so the view
        // finds the symbol, tile and sizes in the same record as the remote source.
        auto value = symbolGlass(remote.systemImage, remoteFallbackTile(), remote.metrics);
        value.kind = QStringLiteral("remote");
        value.source = IconImageProvider::remoteIconSource(remote.url);
        // The corner radius of the metrics serves twice: it rounds the fallback tile and is handed
        // to the style of the fetched image.
        value.imageStyle = imageStyleProperties(remoteImageStyle(remote.mask, remote.metrics.cornerRadius));
        value.fallbackImageStyle = imageStyleProperties(remoteFallbackImageStyle());
        return value;
    }
    CommandIconKindValue operator()(const CommandIconKind::TemplateImage& image) const {
        return {.kind = QStringLiteral("templateImage"),
                .imageStyle = imageStyleProperties(templateImageStyle(image.color)),
                .size = image.size};
    }
    CommandIconKindValue operator()(const CommandIconKind::AppCommandIcon&) const {
        return {.kind = QStringLiteral("app"), .imageStyle = imageStyleProperties(appIconImageStyle())};
    }
    CommandIconKindValue operator()(const CommandIconKind::ClippedImage& image) const {
        return {.kind = QStringLiteral("clippedImage"),
                .imageStyle = imageStyleProperties(clippedImageStyle(image.cornerRadius)),
                .size = image.size};
    }
    CommandIconKindValue operator()(const CommandIconKind::AssetGlassIcon& asset) const {
        // An asset with a tint is treated as a template. This one flag picks both the image style
        // and the size, so the two cannot disagree.
        const bool isTemplate = asset.tint.has_value();
        return {.kind = QStringLiteral("assetGlass"),
                .tile = tileStyleProperties(assetGlassTileStyle(asset.tint, asset.fallbackTint)),
                .tileSize = asset.metrics.tileSize,
                .cornerRadius = asset.metrics.cornerRadius,
                .imageStyle = imageStyleProperties(assetGlassImageStyle(isTemplate)),
                .imageSize = isTemplate ? asset.metrics.templateImageSize : asset.metrics.embeddedImageSize};
    }
    CommandIconKindValue operator()(const CommandIconKind::StandaloneCommandSymbol& symbol) const {
        return {.kind = QStringLiteral("standaloneSymbol"),
                .systemImage = QString::fromStdString(symbol.systemImage),
                .symbolSize = symbol.metrics.standaloneSymbolSize,
                .color = qColor(symbol.tint)};
    }
    CommandIconKindValue operator()(const CommandIconKind::SymbolGlassIcon& symbol) const {
        return symbolGlass(symbol.systemImage, symbolGlassTileStyle(symbol.tint, symbol.isProminent), symbol.metrics);
    }
};

} // namespace

CommandIconValue commandIconProperties(const LauncherCommand& command, CommandIconPresentationContext context) {
    return commandIconProperties(commandIconKinds(command, context));
}

// Both kinds are converted before they are compared, so two different kinds that yield equal
// values count as one drawing. `withImage` is then left at its default, and its empty `kind` tells
// the view to keep using `withoutImage`.
CommandIconValue commandIconProperties(const CommandIconKinds& kinds) {
    CommandIconValue icon{.withoutImage = commandIconKindProperties(kinds.withoutImage)};
    // A remote icon's values are the same either way: its view draws the command's image
    // as the fallback once that has loaded.
    if (kinds.withImage) {
        if (auto withImage = commandIconKindProperties(*kinds.withImage); withImage != icon.withoutImage) {
            icon.withImage = std::move(withImage);
        }
    }
    return icon;
}

CommandIconKindValue commandIconKindProperties(const CommandIconKind::Value& kind) {
    return std::visit(KindProperties{}, kind);
}

SoftShadow shadowProperties(const IconShadow& shadow) {
    return {.color = qColor(shadow.color), .radius = shadow.radius, .x = shadow.x, .y = shadow.y};
}

IconTileStyleValue tileStyleProperties(const IconTileStyle& style) {
    // An absent glass tint becomes an invalid QColor, which IconTileItem tests with isValid() to
    // leave out the glass and its rim.
    IconTileStyleValue value{.direction = directionName(style.fill.direction),
                             .glassTint = style.glassTint ? qColor(*style.glassTint) : QColor(),
                             .shadows = shadowListProperties(style.shadows)};
    value.stops.reserve(static_cast<qsizetype>(style.fill.stops.size()));
    // The order of the stops is kept, since IconTileItem derives each colour's position from its
    // index.
    for (const auto& stop : style.fill.stops) {
        value.stops.append(qColor(stop));
    }
    return value;
}

IconImageStyleValue imageStyleProperties(const IconImageStyle& style) {
    // An invalid `templateColor` means the image keeps its own colours; a valid one makes
    // IconImageItem replace them.
    return {.clip = clipName(style.clip),
            .cornerRadius = style.cornerRadius,
            .templateColor = style.templateColor ? qColor(*style.templateColor) : QColor(),
            .shadows = shadowListProperties(style.shadows)};
}

} // namespace kestrovane
