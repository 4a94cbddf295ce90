#include "LauncherFeature/Views/Detail/LauncherCommandDetailValues.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneShared/Overloaded.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Detail/DetailMetadataIconLoad.hpp"
#include "LauncherFeature/Detail/DetailMetadataTagLayout.hpp"
#include "LauncherFeature/Detail/LauncherCommandDetailLayout.hpp"
#include "LauncherFeature/Detail/LauncherCommandDetailMarkdown.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockListModel.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockProperties.hpp"

#include <QUrl>

#include <algorithm>
#include <limits>

namespace kestrovane {
namespace {

std::string text(const QVariantMap& map, const char* key) {
    return map.value(QLatin1String(key)).toString().toStdString();
}

std::optional<std::string> optionalText(const QVariantMap& map, const char* key) {
    const auto value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

template <typename Enum> std::optional<Enum> enumValue(const QVariantMap& map, const char* key) {
    const auto name = optionalText(map, key);
    return name ? fromName<Enum>(*name) : std::nullopt;
}

LauncherCommandIcon metadataIcon(const QVariantMap& map) {
    LauncherCommandIcon icon;
    icon.systemImage = text(map, "systemImage");
    icon.localPath = optionalText(map, "localPath");
    icon.remoteURL = optionalText(map, "remoteURL");
    icon.tint = enumValue<CommandIconTint>(map, "tint");
    icon.mask = enumValue<CommandIconMask>(map, "mask").value_or(CommandIconMask::automatic);
    return icon;
}

CommandDetailMetadataItem metadataItem(const QVariantMap& map) {
    std::vector<std::string> values;
    for (const auto& value : map.value(QStringLiteral("values")).toList()) {
        values.push_back(value.toString().toStdString());
    }
    const auto icon = map.value(QStringLiteral("icon")).toMap();
    return {text(map, "title"),
            text(map, "value"),
            std::move(values),
            enumValue<CommandDetailMetadataItem::Style>(map, "style").value_or(CommandDetailMetadataItem::Style::text),
            icon.isEmpty() ? std::nullopt : std::optional(metadataIcon(icon)),
            enumValue<CommandIconTint>(map, "tint"),
            optionalText(map, "target")};
}

QVariantMap iconProperties(const LauncherCommandIcon& icon) {
    return {{QStringLiteral("systemImage"), QString::fromStdString(icon.systemImage)},
            {QStringLiteral("localPath"), icon.localPath ? QString::fromStdString(*icon.localPath) : QVariant()},
            {QStringLiteral("remoteURL"), icon.remoteURL ? QString::fromStdString(*icon.remoteURL) : QVariant()},
            {QStringLiteral("tintColor"), tintColor(icon.tint)},
            {QStringLiteral("mask"), QString::fromUtf8(name(icon.mask))}};
}

// A link item opens only an address that parses.
QString linkTarget(const CommandDetailMetadataItem& item) {
    if (!item.target) {
        return {};
    }
    const QUrl url(QString::fromStdString(*item.target), QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url.toString() : QString();
}

QVariantMap metadataItemProperties(const CommandDetailMetadataItem& item) {
    QStringList values;
    for (const auto& value : item.values) {
        values.append(QString::fromStdString(value));
    }
    return {{QStringLiteral("title"), QString::fromStdString(item.title)},
            {QStringLiteral("value"), QString::fromStdString(item.value)},
            {QStringLiteral("values"), values},
            {QStringLiteral("style"), QString::fromUtf8(name(item.style))},
            {QStringLiteral("icon"), item.icon ? QVariant(iconProperties(*item.icon)) : QVariant()},
            {QStringLiteral("tintColor"), tintColor(item.tint)},
            {QStringLiteral("linkTarget"), linkTarget(item)}};
}

QVariant blockList(std::vector<LauncherMarkdownBlock> blocks) {
    return QVariant::fromValue(
        LauncherMarkdownBlockList(std::make_shared<const std::vector<LauncherMarkdownBlock>>(std::move(blocks))));
}

QVariantList metadataItemList(const std::vector<CommandDetailMetadataItem>& items) {
    QVariantList list;
    for (const auto& item : items) {
        list.append(metadataItemProperties(item));
    }
    return list;
}

} // namespace

CommandDetailDocument commandDetailDocument(const QVariantMap& properties) {
    CommandDetailDocument document;
    document.id = text(properties, "id");
    document.title = text(properties, "title");
    document.subtitle = text(properties, "subtitle");
    document.text = text(properties, "text");
    document.contentText = optionalText(properties, "contentText");
    document.imagePath = optionalText(properties, "imagePath");
    for (const auto& item : properties.value(QStringLiteral("metadata")).toList()) {
        document.metadata.push_back(metadataItem(item.toMap()));
    }
    return document;
}

namespace {

QVariant optionalProperty(const std::optional<std::string>& text) {
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

QVariant tintName(const std::optional<CommandIconTint>& tint) {
    return tint ? QVariant(QString::fromUtf8(name(*tint))) : QVariant();
}

QVariantMap metadataItemDocumentProperties(const CommandDetailMetadataItem& item) {
    QStringList values;
    for (const auto& value : item.values) {
        values.append(QString::fromStdString(value));
    }
    QVariantMap icon;
    if (item.icon) {
        icon = {{QStringLiteral("systemImage"), QString::fromStdString(item.icon->systemImage)},
                {QStringLiteral("localPath"), optionalProperty(item.icon->localPath)},
                {QStringLiteral("remoteURL"), optionalProperty(item.icon->remoteURL)},
                {QStringLiteral("tint"), tintName(item.icon->tint)},
                {QStringLiteral("mask"), QString::fromUtf8(name(item.icon->mask))}};
    }
    return {{QStringLiteral("title"), QString::fromStdString(item.title)},
            {QStringLiteral("value"), QString::fromStdString(item.value)},
            {QStringLiteral("values"), values},
            {QStringLiteral("style"), QString::fromUtf8(name(item.style))},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("tint"), tintName(item.tint)},
            {QStringLiteral("target"), optionalProperty(item.target)}};
}

} // namespace

QVariantMap commandDetailDocumentProperties(const CommandDetailDocument& document) {
    QVariantList metadata;
    for (const auto& item : document.metadata) {
        metadata.append(metadataItemDocumentProperties(item));
    }
    QVariantList actions;
    for (const auto& action : document.actions) {
        actions.append(QVariantMap{{QStringLiteral("id"), QString::fromStdString(action.id)},
                                   {QStringLiteral("title"), QString::fromStdString(action.title)}});
    }
    return {{QStringLiteral("id"), QString::fromStdString(document.id)},
            {QStringLiteral("title"), QString::fromStdString(document.title)},
            {QStringLiteral("subtitle"), QString::fromStdString(document.subtitle)},
            {QStringLiteral("text"), QString::fromStdString(document.text)},
            {QStringLiteral("contentText"), optionalProperty(document.contentText)},
            {QStringLiteral("imagePath"), optionalProperty(document.imagePath)},
            {QStringLiteral("metadata"), metadata},
            {QStringLiteral("actions"), actions}};
}

QVariantMap LauncherCommandDetailValues::content(const QVariantMap& properties) {
    const auto document = commandDetailDocument(properties);
    auto content = LauncherCommandDetailMarkdown::content(document);
    // Only the first two actions get buttons.
    const auto actions = properties.value(QStringLiteral("actions")).toList().mid(0, 2);
    return {{QStringLiteral("documentID"), QString::fromStdString(document.id)},
            {QStringLiteral("title"), QString::fromStdString(content.title)},
            {QStringLiteral("imagePath"), document.imagePath ? QString::fromStdString(*document.imagePath) : QString()},
            {QStringLiteral("blocks"), blockList(std::move(content.blocks))},
            {QStringLiteral("metadataItems"), metadataItemList(content.metadataItems)},
            {QStringLiteral("actions"), actions}};
}

QVariantList LauncherCommandDetailValues::previewItems(const QVariantMap& document) {
    return metadataItemList(commandDetailDocument(document).metadata);
}

QVariant LauncherCommandDetailValues::markdownBlocks(const QString& markdown) {
    return blockList(LauncherMarkdown::parseBlocks(markdown.toStdString()));
}

QVariantMap LauncherCommandDetailValues::markdownStyle(int appearance) {
    return markdownStyleProperties(markdownAppearance(appearance));
}

qreal LauncherCommandDetailValues::metadataColumnWidth(qreal availableWidth) {
    return LauncherCommandDetailLayout::metadataColumnWidth(availableWidth);
}

qreal LauncherCommandDetailValues::scrollTarget(qreal currentOffset, int key, qreal maximumOffset) {
    using LauncherCommandDetailLayout::ScrollKey;
    std::optional<ScrollKey> scrollKey;
    switch (key) {
    case Qt::Key_Up:
        scrollKey = ScrollKey::upArrow;
        break;
    case Qt::Key_Down:
        scrollKey = ScrollKey::downArrow;
        break;
    case Qt::Key_PageUp:
        scrollKey = ScrollKey::pageUp;
        break;
    case Qt::Key_PageDown:
        scrollKey = ScrollKey::pageDown;
        break;
    default:
        return currentOffset;
    }
    return LauncherCommandDetailLayout::scrollTarget(currentOffset, *scrollKey, std::max(0.0, maximumOffset));
}

QVariantMap LauncherCommandDetailValues::tagArrangement(qreal maximumWidth, const QVariantList& sizes) {
    std::vector<DetailMetadataSize> tagSizes;
    for (const auto& size : sizes) {
        const auto map = size.toMap();
        tagSizes.push_back(
            {map.value(QStringLiteral("width")).toDouble(), map.value(QStringLiteral("height")).toDouble()});
    }
    const auto width = maximumWidth > 0 ? maximumWidth : std::numeric_limits<double>::infinity();
    const auto arrangement = DetailMetadataTagLayout{}.arrangement(width, tagSizes);
    QVariantList offsets;
    for (const auto& offset : arrangement.offsets) {
        offsets.append(QVariantMap{{QStringLiteral("x"), offset.x}, {QStringLiteral("y"), offset.y}});
    }
    return {{QStringLiteral("offsets"), offsets},
            {QStringLiteral("width"), arrangement.size.width},
            {QStringLiteral("height"), arrangement.size.height}};
}

QUrl LauncherCommandDetailValues::metadataIconSource(const QVariantMap& icon) {
    return std::visit(Overloaded{
                          [](const DetailMetadataIconView::RemoteImage& remote) {
                              return IconImageProvider::remoteIconSource(remote.url);
                          },
                          [](const DetailMetadataIconView::LocalImage& local) {
                              return IconImageProvider::localAssetSource(local.path);
                          },
                          [](const DetailMetadataIconView::NoImage&) { return QUrl(); },
                      },
                      DetailMetadataIconView::imageSource(metadataIcon(icon)));
}

QUrl LauncherCommandDetailValues::localImageSource(const QString& path) {
    return path.isEmpty() ? QUrl() : IconImageProvider::localAssetSource(path.toStdString());
}

} // namespace kestrovane
