#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace kestrovane {

// The blocks of one markdown text, shared without copying. QML passes it through as
// an opaque value, so a long text never becomes thousands of script objects.
using LauncherMarkdownBlockList = std::shared_ptr<const std::vector<LauncherMarkdownBlock>>;

} // namespace kestrovane

Q_DECLARE_METATYPE(kestrovane::LauncherMarkdownBlockList)

namespace kestrovane {

// A list of blocks as a model for a view: a row's block becomes its QML form
// (a MarkdownBlockValue, role "block") only when a view makes that row's delegate.
class LauncherMarkdownBlockListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // A LauncherMarkdownBlockList.
    Q_PROPERTY(QVariant blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] QVariant blocks() const { return QVariant::fromValue(blocks_); }
    void setBlocks(const QVariant& blocks);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void blocksChanged();

private:
    LauncherMarkdownBlockList blocks_;
};

} // namespace kestrovane
