#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconImageStyle.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconTileStyle.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include <QVariantList>

namespace kestrovane {
namespace {

QString directionName(IconGradient::Direction direction) {
    switch (direction) {
    case IconGradient::Direction::topToBottom:
        return QStringLiteral("topToBottom");
    case IconGradient::Direction::topLeadingToBottomTrailing:
        return QStringLiteral("topLeadingToBottomTrailing");
    case IconGradient::Direction::leadingToTrailing:
        return QStringLiteral("leadingToTrailing");
    }
    return {};
}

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

QVariantList shadowListProperties(const std::vector<IconShadow>& shadows) {
    QVariantList list;
    for (const auto& shadow : shadows) {
        list.append(shadowProperties(shadow));
    }
    return list;
}

QVariantMap symbolGlass(const std::string& systemImage, const IconTileStyle& tile, bool isProminent,
                        const CommandIconVisualMetrics& metrics) {
    return {{QStringLiteral("kind"), QStringLiteral("symbolGlass")},
            {QStringLiteral("systemImage"), QString::fromStdString(systemImage)},
            {QStringLiteral("prominent"), isProminent},
            {QStringLiteral("tile"), tileStyleProperties(tile)},
            {QStringLiteral("symbolShadow"), shadowProperties(glassSymbolShadow())},
            {QStringLiteral("tileSize"), metrics.tileSize},
            {QStringLiteral("cornerRadius"), metrics.cornerRadius},
            {QStringLiteral("symbolSize"), metrics.symbolSize}};
}

// The remote icon's fallback: a secondary symbol tile that also casts the frame's shadow.
IconTileStyle remoteFallbackTile() {
    auto tile = symbolGlassTileStyle(IconColor{SystemColor::secondary}, false);
    tile.shadows.push_back(remoteIconShadow());
    return tile;
}

struct KindProperties {
    QVariantMap operator()(const CommandIconKind::ProgressIndicator&) const {
        return {{QStringLiteral("kind"), QStringLiteral("progress")}};
    }
    QVariantMap operator()(const CommandIconKind::ColorSwatchCommandIcon& swatch) const {
        return {{QStringLiteral("kind"), QStringLiteral("colorSwatch")},
                {QStringLiteral("color"), qColor(swatch.color)}};
    }
    QVariantMap operator()(const CommandIconKind::CalendarCommandIcon& calendar) const {
        return {{QStringLiteral("kind"), QStringLiteral("calendar")},
                {QStringLiteral("systemImage"), QString::fromStdString(calendar.systemImage)},
                {QStringLiteral("tile"), tileStyleProperties(calendarTileStyle())}};
    }
    QVariantMap operator()(const CommandIconKind::RemoteCommandIcon& remote) const {
        return {
            {QStringLiteral("kind"), QStringLiteral("remote")},
            {QStringLiteral("url"), QString::fromStdString(remote.url)},
            {QStringLiteral("source"), IconImageProvider::remoteIconSource(remote.url)},
            {QStringLiteral("circleMask"), remote.mask == CommandIconMask::circle},
            {QStringLiteral("tileSize"), remote.metrics.tileSize},
            {QStringLiteral("cornerRadius"), remote.metrics.cornerRadius},
            {QStringLiteral("imageStyle"),
             imageStyleProperties(remoteImageStyle(remote.mask, remote.metrics.cornerRadius))},
            {QStringLiteral("fallbackImageStyle"), imageStyleProperties(remoteFallbackImageStyle())},
            {QStringLiteral("fallback"), symbolGlass(remote.systemImage, remoteFallbackTile(), false, remote.metrics)}};
    }
    QVariantMap operator()(const CommandIconKind::TemplateImage& image) const {
        return {{QStringLiteral("kind"), QStringLiteral("templateImage")},
                {QStringLiteral("imageStyle"), imageStyleProperties(templateImageStyle(image.color))},
                {QStringLiteral("size"), image.size}};
    }
    QVariantMap operator()(const CommandIconKind::AppCommandIcon&) const {
        return {{QStringLiteral("kind"), QStringLiteral("app")},
                {QStringLiteral("imageStyle"), imageStyleProperties(appIconImageStyle())}};
    }
    QVariantMap operator()(const CommandIconKind::ClippedImage& image) const {
        return {{QStringLiteral("kind"), QStringLiteral("clippedImage")},
                {QStringLiteral("size"), image.size},
                {QStringLiteral("imageStyle"), imageStyleProperties(clippedImageStyle(image.cornerRadius))}};
    }
    QVariantMap operator()(const CommandIconKind::AssetGlassIcon& asset) const {
        const bool isTemplate = asset.tint.has_value();
        return {{QStringLiteral("kind"), QStringLiteral("assetGlass")},
                {QStringLiteral("tile"), tileStyleProperties(assetGlassTileStyle(asset.tint, asset.fallbackTint))},
                {QStringLiteral("tileSize"), asset.metrics.tileSize},
                {QStringLiteral("cornerRadius"), asset.metrics.cornerRadius},
                {QStringLiteral("imageIsTemplate"), isTemplate},
                {QStringLiteral("imageStyle"), imageStyleProperties(assetGlassImageStyle(isTemplate))},
                {QStringLiteral("imageSize"),
                 isTemplate ? asset.metrics.templateImageSize : asset.metrics.embeddedImageSize}};
    }
    QVariantMap operator()(const CommandIconKind::StandaloneCommandSymbol& symbol) const {
        return {{QStringLiteral("kind"), QStringLiteral("standaloneSymbol")},
                {QStringLiteral("systemImage"), QString::fromStdString(symbol.systemImage)},
                {QStringLiteral("color"), qColor(symbol.tint)},
                {QStringLiteral("symbolSize"), symbol.metrics.standaloneSymbolSize}};
    }
    QVariantMap operator()(const CommandIconKind::SymbolGlassIcon& symbol) const {
        return symbolGlass(symbol.systemImage, symbolGlassTileStyle(symbol.tint, symbol.isProminent),
                           symbol.isProminent, symbol.metrics);
    }
};

} // namespace

QVariantMap commandIconProperties(const LauncherCommand& command, CommandIconPresentationContext context) {
    return commandIconProperties(commandIconKinds(command, context));
}

QVariantMap commandIconProperties(const CommandIconKinds& kinds) {
    auto properties = commandIconProperties(kinds.withoutImage);
    // A remote icon's map is the same either way: its view draws the command's image as
    // the fallback once that has loaded.
    if (auto loaded = kinds.withImage ? commandIconProperties(*kinds.withImage) : QVariantMap();
        !loaded.isEmpty() && loaded != properties) {
        properties.insert(QStringLiteral("loaded"), std::move(loaded));
    }
    return properties;
}

QVariantMap commandIconProperties(const CommandIconKind::Value& kind) {
    return std::visit(KindProperties{}, kind);
}

QVariantMap shadowProperties(const IconShadow& shadow) {
    return {{QStringLiteral("color"), qColor(shadow.color)},
            {QStringLiteral("radius"), shadow.radius},
            {QStringLiteral("x"), shadow.x},
            {QStringLiteral("y"), shadow.y}};
}

QVariantMap tileStyleProperties(const IconTileStyle& style) {
    QVariantList stops;
    for (const auto& stop : style.fill.stops) {
        stops.append(qColor(stop));
    }
    QVariantMap properties{{QStringLiteral("stops"), stops},
                           {QStringLiteral("direction"), directionName(style.fill.direction)},
                           {QStringLiteral("shadows"), shadowListProperties(style.shadows)}};
    if (style.glassTint) {
        properties.insert(QStringLiteral("glassTint"), qColor(*style.glassTint));
    }
    return properties;
}

QVariantMap imageStyleProperties(const IconImageStyle& style) {
    QVariantMap properties{{QStringLiteral("clip"), clipName(style.clip)},
                           {QStringLiteral("cornerRadius"), style.cornerRadius},
                           {QStringLiteral("shadows"), shadowListProperties(style.shadows)}};
    if (style.templateColor) {
        properties.insert(QStringLiteral("templateColor"), qColor(*style.templateColor));
    }
    return properties;
}

} // namespace kestrovane
