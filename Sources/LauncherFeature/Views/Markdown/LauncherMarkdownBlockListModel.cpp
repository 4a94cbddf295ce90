/*
 * Serves a shared, immutable list of markdown blocks as rows of a flat Qt model. A new list is
 * compared with the old one row by row, then swapped in with the narrowest row signals that
 * describe the difference. A block is converted to its QML form in `data`, on request.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockListModel.hpp"

#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockProperties.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

constexpr int blockRole = Qt::UserRole + 1;

} // namespace

void LauncherMarkdownBlockListModel::setBlocks(const QVariant& blocks) {
    auto list = blocks.value<LauncherMarkdownBlockList>();
    // Compares pointers, not contents. A variant of another type gives a null list, which counts
    // as empty.
    if (list == blocks_) {
        return;
    }
    static const std::vector<LauncherMarkdownBlock> none;
    const auto& old = blocks_ ? *blocks_ : none;
    const auto& next = list ? *list : none;
    const auto oldCount = static_cast<int>(old.size());
    const auto nextCount = static_cast<int>(next.size());
    // Rows in both lists keep their delegates, so a text that changes in place keeps
    // its scroll position; only the rows whose block changed are announced.
    const auto changed = [&](int row) {
        return old[static_cast<std::size_t>(row)] != next[static_cast<std::size_t>(row)];
    };
    // Trims equal rows from both ends. Old A B C D and new A X C D E give first and last 1, and
    // row 4 is inserted. Equal rows between two changed ones are announced too.
    int firstChanged = 0;
    int lastChanged = std::min(oldCount, nextCount) - 1;
    while (firstChanged <= lastChanged && !changed(firstChanged)) {
        ++firstChanged;
    }
    while (lastChanged >= firstChanged && !changed(lastChanged)) {
        --lastChanged;
    }
    // `old` and `next` must not be read from here on, as the swap may free the old list.
    if (nextCount < oldCount) {
        beginRemoveRows({}, nextCount, oldCount - 1);
        blocks_ = std::move(list);
        endRemoveRows();
    } else if (nextCount > oldCount) {
        beginInsertRows({}, oldCount, nextCount - 1);
        blocks_ = std::move(list);
        endInsertRows();
    } else {
        blocks_ = std::move(list);
    }
    // Sent after the swap, because views read the new data in response.
    if (firstChanged <= lastChanged) {
        Q_EMIT dataChanged(index(firstChanged), index(lastChanged), {blockRole});
    }
    Q_EMIT blocksChanged();
}

int LauncherMarkdownBlockListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !blocks_ ? 0 : static_cast<int>(blocks_->size());
}

QVariant LauncherMarkdownBlockListModel::data(const QModelIndex& index, int role) const {
    // A valid index implies a row, and so a list that is not null.
    if (role != blockRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return QVariant::fromValue(markdownBlockProperties((*blocks_)[static_cast<std::size_t>(index.row())]));
}

QHash<int, QByteArray> LauncherMarkdownBlockListModel::roleNames() const {
    return {{blockRole, QByteArrayLiteral("block")}};
}

} // namespace kestrovane
