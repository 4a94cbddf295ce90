#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A detail document from its QML form: the document's own field names, metadata
// items with their style, tint and icon by name. Actions stay in the QML form, each
// an "id" and a "title" the scene runs by id.
[[nodiscard]] CommandDetailDocument commandDetailDocument(const QVariantMap& properties);
// The QML form of a document, which commandDetailDocument reads back; actions keep
// their "id" and "title".
[[nodiscard]] QVariantMap commandDetailDocumentProperties(const CommandDetailDocument& document);

// What the detail views read: the panel's content, its layout numbers and the
// metadata tags' flow. Pure functions over their arguments.
class LauncherCommandDetailValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The panel's content of a document: "title", "blocks" (a LauncherMarkdownBlockList), "metadataItems",
    // "actions" (the first two, as given), "imagePath" and "documentID".
    [[nodiscard]] Q_INVOKABLE static QVariantMap content(const QVariantMap& document);
    // The inline preview's rows: the document's own metadata items, never its text's.
    [[nodiscard]] Q_INVOKABLE static QVariantList previewItems(const QVariantMap& document);
    // The blocks of a markdown text, a LauncherMarkdownBlockList.
    [[nodiscard]] Q_INVOKABLE static QVariant markdownBlocks(const QString& markdown);
    [[nodiscard]] Q_INVOKABLE static QVariantMap markdownStyle(int appearance);
    [[nodiscard]] Q_INVOKABLE static qreal metadataColumnWidth(qreal availableWidth);
    // `key` is a Qt key: Up, Down, Page Up or Page Down; any other key keeps the offset.
    [[nodiscard]] Q_INVOKABLE static qreal scrollTarget(qreal currentOffset, int key, qreal maximumOffset);
    // The tags' offsets ("x", "y") and the flow's "width" and "height" for tags of
    // `sizes` (each "width", "height") in `maximumWidth`.
    [[nodiscard]] Q_INVOKABLE static QVariantMap tagArrangement(qreal maximumWidth, const QVariantList& sizes);
    // The image address of a metadata icon, empty when it has no image to load.
    [[nodiscard]] Q_INVOKABLE static QUrl metadataIconSource(const QVariantMap& icon);
    [[nodiscard]] Q_INVOKABLE static QUrl localImageSource(const QString& path);
};

} // namespace kestrovane
