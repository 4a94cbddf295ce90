/*
 * Converts between the Qt values the QML detail views use and the plain C++ types that the layout,
 * markdown and icon code works on. The methods keep no state: the rules for column widths,
 * scrolling and tag flow sit in the layout helpers, and the answers are packed here into values or
 * image addresses. The panel's content goes through the markdown code, which yields title, blocks
 * and metadata rows together, while the inline preview takes its rows straight from the document.
 */
#include "LauncherFeature/Views/Detail/LauncherCommandDetailValues.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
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

// Takes the blocks by value and moves them into a shared constant vector, so a caller that is done
// with its vector should move it in to avoid copying every block.
QVariant blockList(std::vector<LauncherMarkdownBlock> blocks) {
    return QVariant::fromValue(
        LauncherMarkdownBlockList(std::make_shared<const std::vector<LauncherMarkdownBlock>>(std::move(blocks))));
}

QList<DetailMetadataItemValue> metadataItemList(const std::vector<CommandDetailMetadataItem>& items) {
    QList<DetailMetadataItemValue> list;
    for (const auto& item : items) {
        list.append(DetailMetadataItemValue::of(item));
    }
    return list;
}

} // namespace

DetailContentValue LauncherCommandDetailValues::content(const CommandDetailDocumentValue& value) {
    const auto& document = value.document();
    // The title and metadata rows below come from this result, not from the document's own fields,
    // since the text may name metadata too. The id, image and actions still come from the
    // document.
    auto content = LauncherCommandDetailMarkdown::content(document);
    // Only the first two actions get buttons.
    return {.documentID = QString::fromStdString(document.id),
            .title = QString::fromStdString(content.title),
            .imagePath = document.imagePath ? QString::fromStdString(*document.imagePath) : QString(),
            .blocks = blockList(std::move(content.blocks)),
            .metadataItems = metadataItemList(content.metadataItems),
            .actions = value.actions().mid(0, 2)};
}

QList<DetailMetadataItemValue> LauncherCommandDetailValues::previewItems(const CommandDetailDocumentValue& document) {
    return metadataItemList(document.document().metadata);
}

QVariant LauncherCommandDetailValues::markdownBlocks(const QString& markdown) {
    return blockList(LauncherMarkdown::parseBlocks(markdown.toStdString()));
}

MarkdownStyleValue LauncherCommandDetailValues::markdownStyle(int appearance) {
    return markdownStyleProperties(markdownAppearance(appearance));
}

qreal LauncherCommandDetailValues::metadataColumnWidth(qreal availableWidth) {
    return LauncherCommandDetailLayout::metadataColumnWidth(availableWidth);
}

DetailScrollValue LauncherCommandDetailValues::scrollTargets(qreal contentOffset, qreal contentMaximum,
                                                             qreal metadataOffset, qreal metadataMaximum, int key) {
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
        // Other keys leave before the layout is asked, so both offsets come back exactly as given,
        // with no check against the maxima: offsets 40 and 10 stay 40 and 10.
        return {.content = contentOffset, .metadata = metadataOffset};
    }
    // The key is set by now, as each of the four cases assigns it and the default has returned.
    const auto targets = LauncherCommandDetailLayout::scrollTargets({contentOffset, contentMaximum},
                                                                    {metadataOffset, metadataMaximum}, *scrollKey);
    return {.content = targets.content, .metadata = targets.metadata};
}

DetailTagArrangementValue LauncherCommandDetailValues::tagArrangement(qreal maximumWidth, const QList<QSizeF>& sizes) {
    std::vector<DetailMetadataSize> tagSizes;
    for (const auto& size : sizes) {
        tagSizes.push_back({size.width(), size.height()});
    }
    // A width of zero or less means no limit rather than no room: 0 becomes infinity, while 200 is
    // passed on as 200. A NaN fails the comparison and so also counts as no limit.
    const auto width = maximumWidth > 0 ? maximumWidth : std::numeric_limits<double>::infinity();
    const auto arrangement = DetailMetadataTagLayout{}.arrangement(width, tagSizes);
    DetailTagArrangementValue value{.width = arrangement.size.width, .height = arrangement.size.height};
    for (const auto& offset : arrangement.offsets) {
        value.offsets.append({offset.x, offset.y});
    }
    return value;
}

// Turns the value back into a LauncherCommandIcon and lets DetailMetadataIconView choose between a
// remote image, a local one and none. The visitor needs a branch for each alternative, all
// returning the same type, so a new kind of image source will not compile until it is handled
// here.
QUrl LauncherCommandDetailValues::metadataIconSource(const DetailMetadataIconValue& icon) {
    return std::visit(Overloaded{
                          [](const DetailMetadataIconView::RemoteImage& remote) {
                              return IconImageProvider::remoteIconSource(remote.url);
                          },
                          [](const DetailMetadataIconView::LocalImage& local) {
                              return IconImageProvider::localAssetSource(local.path);
                          },
                          [](const DetailMetadataIconView::NoImage&) { return QUrl(); },
                      },
                      DetailMetadataIconView::imageSource(icon.icon()));
}

QUrl LauncherCommandDetailValues::localImageSource(const QString& path) {
    // An empty path must give an empty address, or the image provider would be asked for a file
    // with no name.
    return path.isEmpty() ? QUrl() : IconImageProvider::localAssetSource(path.toStdString());
}

} // namespace kestrovane
