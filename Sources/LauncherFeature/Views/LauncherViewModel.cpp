#include "LauncherFeature/Views/LauncherViewModel.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

LauncherViewModel::LauncherViewModel(LauncherViewSource source, std::function<void()> onCommandCompleted,
                                     QObject* parent)
    : QAbstractListModel(parent), source_(std::move(source)), onCommandCompleted_(std::move(onCommandCompleted)) {
    refresh();
    connections_ = source_.observe([this] { refresh(); });
}

LauncherViewModel::~LauncherViewModel() = default;

int LauncherViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LauncherViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> LauncherViewModel::roleNames() const {
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}

void LauncherViewModel::setQuery(const QString& query) {
    source_.setQuery(query.toStdString());
}

void LauncherViewModel::activate(int row) {
    if (row >= 0 && row < rowCount()) {
        source_.handleIntent(LauncherKeyIntents::ExecuteVisibleCommand{row}, onCommandCompleted_);
    }
}

void LauncherViewModel::hold(SignalConnection connection) {
    connections_.push_back(std::move(connection));
}

void LauncherViewModel::refresh() {
    std::vector<Row> rows;
    for (const auto& command : source_.displayedCommands()) {
        rows.push_back({command.id(), qString(command.presentation().title), qString(command.presentation().subtitle)});
    }
    refreshRows(std::move(rows));

    const auto selectedID = source_.selectedCommandID();
    const auto selected =
        std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.id == selectedID; });
    const int selectedIndex = selected == rows_.end() ? -1 : static_cast<int>(selected - rows_.begin());
    setIfChanged(selectedIndex_, selectedIndex, [this] { Q_EMIT selectedIndexChanged(); });
    setIfChanged(query_, qString(source_.query()), [this] { Q_EMIT queryChanged(); });
    setIfChanged(statusText_, qString(source_.statusText()), [this] { Q_EMIT statusTextChanged(); });
}

void LauncherViewModel::refreshRows(std::vector<Row> rows) {
    const bool sameCommands = std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                         [](const Row& lhs, const Row& rhs) { return lhs.id == rhs.id; });
    if (!sameCommands) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        auto& row = rows_[index];
        if (row.title != rows[index].title || row.subtitle != rows[index].subtitle) {
            row = std::move(rows[index]);
            const auto changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

} // namespace kestrovane
