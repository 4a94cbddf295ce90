/*
 * Serves an ordered list of rows with unique ids to QML and turns each new list into the smallest
 * steps it can: removals, insertions, moves and value changes, so views keep the items of rows
 * that stay. Both kinds of rows become entries and pass through `setEntries`, which refreshes in
 * place when the ids match in order and otherwise removes, then places. A lazy row's values are
 * built on first reading and then kept. Whether a row has been read also decides if a refresh has
 * to compare and announce it.
 */
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace kestrovane {

namespace {

// The id takes the first role free for applications; the named values follow from the next one on.
constexpr int idRole = Qt::UserRole;

template <typename Row> QSet<QString> ids(const std::vector<Row>& rows) {
    QSet<QString> all;
    all.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& row : rows) {
        all.insert(row.id);
    }
    return all;
}

// Drops every row whose id an earlier row has, and gives the ids kept.
template <typename Row> QSet<QString> keepFirstOfEachID(std::vector<Row>& rows) {
    QSet<QString> kept;
    kept.reserve(static_cast<qsizetype>(rows.size()));
    // An insertion that leaves the set's size unchanged met an id already kept, so that row goes:
    // ids a, b, a leave a, b. The set is captured by reference so that copies of the predicate
    // share it.
    std::erase_if(rows, [&kept](const Row& row) {
        const auto before = kept.size();
        kept.insert(row.id);
        return kept.size() == before;
    });
    return kept;
}

} // namespace

LauncherSceneListModel::LauncherSceneListModel(QList<QByteArray> roleNames, QObject* parent)
    : QAbstractListModel(parent), roleNames_(std::move(roleNames)) {}

int LauncherSceneListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant LauncherSceneListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const auto& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == idRole) {
        return row.id;
    }
    // Reading a value role builds a lazy row's values and marks the row as read; reading only the
    // id does neither.
    const auto& rowValues = values(row);
    // The role after `idRole` gives value 0. A role below it, such as Qt::DisplayRole, gives a
    // negative number and so an invalid QVariant, as does a row with fewer values than roles.
    const auto value = role - idRole - 1;
    return value >= 0 && value < rowValues.size() ? rowValues[value] : QVariant();
}

// Builds the values of every lazy row not read so far, and later refreshes treat those rows as
// read.
std::vector<LauncherSceneListModel::Row> LauncherSceneListModel::rows() const {
    std::vector<Row> all;
    all.reserve(rows_.size());
    for (const auto& row : rows_) {
        all.push_back({row.id, values(row)});
    }
    return all;
}

const QVariantList& LauncherSceneListModel::values(const Entry& entry) {
    // An entry without values must have a source. The result is stored in the entry, and the
    // returned reference holds only until that entry is replaced or moved.
    if (!entry.values) {
        entry.values = entry.source->values();
    }
    return *entry.values;
}

QHash<int, QByteArray> LauncherSceneListModel::roleNames() const {
    QHash<int, QByteArray> names{{idRole, "id"}};
    for (int index = 0; index < roleNames_.size(); ++index) {
        names.insert(idRole + 1 + index, roleNames_[index]);
    }
    return names;
}

void LauncherSceneListModel::setRows(std::vector<Row> rows) {
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (auto& row : rows) {
        // A row with ready values has no source, which `refresh` takes to mean that its values
        // must be compared.
        entries.push_back({std::move(row.id), nullptr, std::move(row.values)});
    }
    setEntries(std::move(entries));
}

void LauncherSceneListModel::setRows(std::vector<LazyRow> rows) {
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (auto& row : rows) {
        entries.push_back({std::move(row.id), std::move(row.source), std::nullopt});
    }
    setEntries(std::move(entries));
}

// Shown ids are unique, so a list with a repeated id can't pass the first test and has its repeats
// dropped below. Removal must come before placing, because `placeRows` expects every row still
// shown to be in the new list.
void LauncherSceneListModel::setEntries(std::vector<Entry> next) {
    if (showsInOrder(next)) {
        // Most refreshes of a long list keep its rows: only their values may change.
        for (int position = 0; position < count(); ++position) {
            refreshRow(position, next[static_cast<std::size_t>(position)]);
        }
        return;
    }
    const auto nextIDs = keepFirstOfEachID(next);
    const auto previousCount = count();
    removeRowsMissingFrom(nextIDs);
    placeRows(next);
    // Sent once, after all steps, and only for a different total: one row removed and another
    // added leave it unsent.
    if (count() != previousCount) {
        Q_EMIT countChanged();
    }
}

void LauncherSceneListModel::removeRowsMissingFrom(const QSet<QString>& kept) {
    // From the end, one contiguous run at a time.
    for (int last = count() - 1; last >= 0;) {
        if (kept.contains(rows_[static_cast<std::size_t>(last)].id)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !kept.contains(rows_[static_cast<std::size_t>(first - 1)].id)) {
            --first;
        }
        // With a, b, c, d shown and a, d kept, rows 1 to 2 go in one step. Working from the end
        // leaves the positions still to be visited valid. The rows must change between the begin
        // and end calls, as Qt's models require.
        beginRemoveRows({}, first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void LauncherSceneListModel::placeRows(std::vector<Entry>& next) {
    // Every row still shown is in `next`; walk it, bringing each row to its place.
    const auto shown = ids(rows_);
    // Rows before `position` are already final. The set of shown ids is taken once, before the
    // walk, and needs no update for inserted rows because ids in `next` are unique.
    for (int position = 0; position < static_cast<int>(next.size());) {
        auto& wanted = next[static_cast<std::size_t>(position)];
        if (!shown.contains(wanted.id)) {
            int end = position + 1;
            while (end < static_cast<int>(next.size()) && !shown.contains(next[static_cast<std::size_t>(end)].id)) {
                ++end;
            }
            // Neighbouring new rows go in together. Their entries are moved out of `next`, so the
            // walk has to jump past them.
            beginInsertRows({}, position, end - 1);
            rows_.insert(rows_.begin() + position, std::make_move_iterator(next.begin() + position),
                         std::make_move_iterator(next.begin() + end));
            endInsertRows();
            position = end;
            continue;
        }
        // The search can start at `position`, since earlier rows are settled, and it finds the row
        // because a shown id is not removed during the walk.
        const auto found = std::find_if(rows_.begin() + position, rows_.end(),
                                        [&wanted](const Entry& row) { return row.id == wanted.id; });
        const int from = static_cast<int>(found - rows_.begin());
        if (from != position) {
            // The rows that follow it in both lists move along, in one step.
            int length = 1;
            while (from + length < count() && position + length < static_cast<int>(next.size()) &&
                   rows_[static_cast<std::size_t>(from + length)].id ==
                       next[static_cast<std::size_t>(position + length)].id) {
                ++length;
            }
            // Moves go towards the front, so the target lies outside the moved run, as Qt demands.
            // With a, b, c, d shown and c, d, a, b wanted, rows 2 to 3 move to 0 and the rotation
            // yields the whole order.
            beginMoveRows({}, from, from + length - 1, {}, position);
            std::rotate(rows_.begin() + position, found, found + length);
            endMoveRows();
        }
        // Only the run's first row is refreshed here; the others are already in place when the
        // walk reaches them and get their turn then.
        refreshRow(position, wanted);
        ++position;
    }
}

// Lists of different lengths compare as unequal, so a match also means equal counts, and the
// caller can index both by one position.
bool LauncherSceneListModel::showsInOrder(const std::vector<Entry>& next) const {
    return std::equal(rows_.begin(), rows_.end(), next.begin(), next.end(),
                      [](const Entry& shown, const Entry& wanted) { return shown.id == wanted.id; });
}

void LauncherSceneListModel::refreshRow(int position, Entry& wanted) {
    if (refresh(rows_[static_cast<std::size_t>(position)], wanted)) {
        Q_EMIT dataChanged(index(position), index(position));
    }
}

// Puts the new entry in place of the shown one and tells whether values that were read have
// changed.
bool LauncherSceneListModel::refresh(Entry& shown, Entry& wanted) {
    if (!shown.values) {
        // Nobody read the row: nothing drawn is out of date.
        shown = std::move(wanted);
        return false;
    }
    if (!wanted.values) {
        // When the new source rules out a difference, the values already built are kept and only
        // the source is replaced, so the next refresh compares against the latest one. Without an
        // old source there is nothing to ask, and the values are built.
        if (shown.source && !wanted.source->mayDifferFrom(*shown.source)) {
            shown.source = std::move(wanted.source);
            return false;
        }
        wanted.values = wanted.source->values();
    }
    // Compared before the move, which overwrites the shown values.
    const bool changed = *shown.values != *wanted.values;
    shown = std::move(wanted);
    return changed;
}

} // namespace kestrovane
