/*
 * Holds a snapshot of the launcher's state for QML and announces what differs when a new one is
 * read. A refresh runs once at construction and again whenever the source reports a change. It
 * compares the new content with the held one and either resets the list or updates single rows,
 * then signals the other properties. Reads are answered from the snapshot, while edits and clicks
 * go to the source and show up here only once a refresh has read their effect.
 */
#include "LauncherFeature/Views/LauncherViewModel.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {
namespace {

using ContentSurface = LauncherViewContent::Surface;
using Row = LauncherViewContent::Row;

QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

LauncherViewModel::Surface qmlSurface(ContentSurface surface) {
    switch (surface) {
    case ContentSurface::results:
        return LauncherViewModel::Surface::Results;
    case ContentSurface::menu:
        return LauncherViewModel::Surface::Menu;
    case ContentSurface::detail:
        return LauncherViewModel::Surface::Detail;
    case ContentSurface::notice:
        return LauncherViewModel::Surface::Notice;
    }
    return LauncherViewModel::Surface::Results;
}

LauncherViewModel::FeedbackPhase qmlFeedbackPhase(const std::optional<CommandExecutionFeedback>& feedback) {
    using Phase = CommandExecutionFeedback::Phase;
    // Absent feedback has a phase of its own, which lets QML tell it from feedback whose title is
    // empty.
    if (!feedback) {
        return LauncherViewModel::FeedbackPhase::NoFeedback;
    }
    switch (feedback->phase) {
    case Phase::running:
        return LauncherViewModel::FeedbackPhase::Running;
    case Phase::success:
        return LauncherViewModel::FeedbackPhase::Success;
    case Phase::failure:
        return LauncherViewModel::FeedbackPhase::Failure;
    }
    return LauncherViewModel::FeedbackPhase::NoFeedback;
}

// Order and length count as well: ids a, b against b, a are different lists, and so are a, b
// against a.
bool sameRowIDs(const std::vector<Row>& lhs, const std::vector<Row>& rhs) {
    return std::equal(lhs.begin(), lhs.end(), rhs.begin(), rhs.end(),
                      [](const Row& left, const Row& right) { return left.id == right.id; });
}

// Everything but the rows and the selection, which the model tells apart.
bool samePresentation(const LauncherViewContent& lhs, const LauncherViewContent& rhs) {
    // A content field that a property shows must be compared here too, or a change to it alone
    // would not be signalled.
    return lhs.surface == rhs.surface && lhs.heading == rhs.heading && lhs.body == rhs.body &&
           lhs.searchPlaceholder == rhs.searchPlaceholder && lhs.feedback == rhs.feedback;
}

} // namespace

LauncherViewModel::LauncherViewModel(LauncherViewSource source, std::function<void()> onCommandCompleted,
                                     QObject* parent)
    : QAbstractListModel(parent), source_(std::move(source)), onCommandCompleted_(std::move(onCommandCompleted)) {
    // The first read comes before observing, so the properties hold real values from the start.
    // The callback uses this object; `connections_` is declared last and so destroyed first, ahead
    // of the content a refresh writes.
    refresh();
    connections_ = source_.observe([this] { refresh(); });
}

LauncherViewModel::~LauncherViewModel() = default;

int LauncherViewModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows in this flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(content_.rows.size());
}

QVariant LauncherViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto& row = content_.rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case TitleRole:
        return qString(row.title);
    case SubtitleRole:
        return qString(row.subtitle);
    case ShortcutRole:
        return qString(row.shortcut);
    default:
        return {};
    }
}

QHash<int, QByteArray> LauncherViewModel::roleNames() const {
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {ShortcutRole, "shortcut"}};
}

LauncherViewModel::Surface LauncherViewModel::surface() const {
    return qmlSurface(content_.surface);
}

QString LauncherViewModel::heading() const {
    return qString(content_.heading);
}

QString LauncherViewModel::body() const {
    return qString(content_.body);
}

QString LauncherViewModel::searchPlaceholder() const {
    return qString(content_.searchPlaceholder);
}

QString LauncherViewModel::feedbackTitle() const {
    return content_.feedback ? qString(content_.feedback->title) : QString();
}

LauncherViewModel::FeedbackPhase LauncherViewModel::feedbackPhase() const {
    return qmlFeedbackPhase(content_.feedback);
}

void LauncherViewModel::setQuery(const QString& query) {
    // `query_` is left alone here: it follows the source at the next refresh.
    source_.setQuery(query.toStdString());
}

void LauncherViewModel::activate(int row) {
    // Turns away a row number that the present list does not have, such as one from a longer list
    // shown earlier.
    if (row < 0 || row >= rowCount()) {
        return;
    }
    switch (content_.surface) {
    case ContentSurface::results:
        source_.handleIntent(LauncherKeyIntents::ExecuteVisibleCommand{row}, onCommandCompleted_);
        break;
    case ContentSurface::menu:
        // The open menu takes the arrow keys' steps, so the row is highlighted before Return confirms it.
        if (row != content_.selectedIndex) {
            // The step is relative to the highlighted row: from row 2, a click on row 5 sends 3
            // and a click on row 0 sends -2.
            const int step = content_.selectedIndex < 0 ? row : row - content_.selectedIndex;
            source_.handleIntent(LauncherKeyIntents::MoveSelection{step}, onCommandCompleted_);
        }
        source_.handleIntent(LauncherKeyIntents::Confirm{}, onCommandCompleted_);
        break;
    case ContentSurface::detail:
    // These surfaces have no rows, so the range check above has already returned for them.
    case ContentSurface::notice:
        break;
    }
}

void LauncherViewModel::hold(SignalConnection connection) {
    connections_.push_back(std::move(connection));
}

void LauncherViewModel::refresh() {
    auto next = LauncherViewContent::read(source_);
    // A change of surface counts as a new list even if the ids happen to match, as when both lists
    // are empty.
    const bool sameList = next.surface == content_.surface && sameRowIDs(next.rows, content_.rows);
    std::vector<int> changedRows;
    if (sameList) {
        for (std::size_t index = 0; index < next.rows.size(); ++index) {
            if (next.rows[index] != content_.rows[index]) {
                changedRows.push_back(static_cast<int>(index));
            }
        }
    } else {
        // Qt requires this call before the rows change, so it must stay ahead of the exchange
        // below.
        beginResetModel();
    }
    // The new content is in place before any signal for it goes out, so a handler that reads back
    // gets the new values. The old one is kept for the comparisons below.
    const auto previous = std::exchange(content_, std::move(next));
    if (sameList) {
        // If only row 3 has a new subtitle, only row 3 is announced, and the view keeps its other
        // rows as they are.
        for (const int row : changedRows) {
            Q_EMIT dataChanged(index(row), index(row));
        }
    } else {
        endResetModel();
    }

    // Signalled after the row changes, so a view that moves to the new index already has the rows
    // it points into.
    if (previous.selectedIndex != content_.selectedIndex) {
        Q_EMIT selectedIndexChanged();
    }
    if (!samePresentation(previous, content_)) {
        Q_EMIT presentationChanged();
    }
    // The query and the status text come straight from the source and are no part of the content,
    // so they are taken in even when the content is unchanged.
    setIfChanged(query_, qString(source_.query()), [this] { Q_EMIT queryChanged(); });
    setIfChanged(statusText_, qString(source_.statusText()), [this] { Q_EMIT statusTextChanged(); });
}

} // namespace kestrovane
