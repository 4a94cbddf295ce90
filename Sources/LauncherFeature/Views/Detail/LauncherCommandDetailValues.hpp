#pragma once

#include "LauncherFeature/Views/Detail/CommandDetailDocumentValue.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockProperties.hpp"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The detail panel's content of a document.
struct DetailContentValue {
    Q_GADGET
    QML_VALUE_TYPE(detailContentValue)
    Q_PROPERTY(QString documentID MEMBER documentID)
    Q_PROPERTY(QString title MEMBER title)
    // Empty without an image.
    Q_PROPERTY(QString imagePath MEMBER imagePath)
    // A LauncherMarkdownBlockList.
    Q_PROPERTY(QVariant blocks MEMBER blocks)
    Q_PROPERTY(QList<kestrovane::DetailMetadataItemValue> metadataItems MEMBER metadataItems)
    // The first two of the document's actions.
    Q_PROPERTY(QList<kestrovane::DetailActionValue> actions MEMBER actions)

public:
    QString documentID{};
    QString title{};
    QString imagePath{};
    QVariant blocks{};
    QList<DetailMetadataItemValue> metadataItems{};
    QList<DetailActionValue> actions{};

    friend bool operator==(const DetailContentValue&, const DetailContentValue&) = default;
};

// Where a metadata item's tags sit, flowing onto new lines, and the flow's size.
struct DetailTagArrangementValue {
    Q_GADGET
    QML_VALUE_TYPE(detailTagArrangementValue)
    Q_PROPERTY(QList<QPointF> offsets MEMBER offsets)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)

public:
    QList<QPointF> offsets{};
    double width = 0;
    double height = 0;

    friend bool operator==(const DetailTagArrangementValue&, const DetailTagArrangementValue&) = default;
};

// Where a scroll key takes the panel's two columns.
struct DetailScrollValue {
    Q_GADGET
    QML_VALUE_TYPE(detailScrollValue)
    Q_PROPERTY(double content MEMBER content)
    Q_PROPERTY(double metadata MEMBER metadata)

public:
    double content = 0;
    double metadata = 0;

    friend bool operator==(const DetailScrollValue&, const DetailScrollValue&) = default;
};

// What the detail views read: the panel's content, its layout numbers and the
// metadata tags' flow. Pure functions over their arguments.
class LauncherCommandDetailValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The panel's content: the title, the body's blocks, the metadata the text names
    // and the first two actions.
    [[nodiscard]] Q_INVOKABLE static kestrovane::DetailContentValue
    content(const kestrovane::CommandDetailDocumentValue& document);
    // The inline preview's rows: the document's own metadata items, never its text's.
    [[nodiscard]] Q_INVOKABLE static QList<kestrovane::DetailMetadataItemValue>
    previewItems(const kestrovane::CommandDetailDocumentValue& document);
    // The blocks of a markdown text, a LauncherMarkdownBlockList.
    [[nodiscard]] Q_INVOKABLE static QVariant markdownBlocks(const QString& markdown);
    [[nodiscard]] Q_INVOKABLE static kestrovane::MarkdownStyleValue markdownStyle(int appearance);
    [[nodiscard]] Q_INVOKABLE static qreal metadataColumnWidth(qreal availableWidth);
    // Where `key`, a Qt key (Up, Down, Page Up or Page Down), scrolls the content and the
    // metadata columns from their offsets, each at most its maximum; any other key keeps them.
    [[nodiscard]] Q_INVOKABLE static kestrovane::DetailScrollValue
    scrollTargets(qreal contentOffset, qreal contentMaximum, qreal metadataOffset, qreal metadataMaximum, int key);
    // The flow of tags of `sizes` in `maximumWidth`.
    [[nodiscard]] Q_INVOKABLE static kestrovane::DetailTagArrangementValue tagArrangement(qreal maximumWidth,
                                                                                          const QList<QSizeF>& sizes);
    // The image address of a metadata icon, empty when it has no image to load.
    [[nodiscard]] Q_INVOKABLE static QUrl metadataIconSource(const kestrovane::DetailMetadataIconValue& icon);
    [[nodiscard]] Q_INVOKABLE static QUrl localImageSource(const QString& path);
};

} // namespace kestrovane
