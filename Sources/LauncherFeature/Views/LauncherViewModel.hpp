#pragma once

#include "KestrovaneShared/Signal.hpp"
#include "LauncherFeature/Views/LauncherViewSource.hpp"

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// The launcher view's window on the launcher: the displayed commands as list rows,
// the query, the selected row and the status line, refreshed whenever the sessions
// change. The view writes the query and runs a row through here; nothing else.
class LauncherViewModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole };

    // `onCommandCompleted` hides the panel once a command run from the view has completed.
    LauncherViewModel(LauncherViewSource source, std::function<void()> onCommandCompleted, QObject* parent = nullptr);
    ~LauncherViewModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString query() const { return query_; }
    [[nodiscard]] int selectedIndex() const { return selectedIndex_; }
    [[nodiscard]] QString statusText() const { return statusText_; }

    Q_INVOKABLE void setQuery(const QString& query);
    // Runs the command of this row, as a click on it does.
    Q_INVOKABLE void activate(int row);

    // Keeps a registration alive as long as the view.
    void hold(SignalConnection connection);

Q_SIGNALS:
    void queryChanged();
    void selectedIndexChanged();
    void statusTextChanged();

private:
    struct Row {
        std::string id;
        QString title;
        QString subtitle;
    };

    void refresh();
    void refreshRows(std::vector<Row> rows);

    LauncherViewSource source_;
    std::function<void()> onCommandCompleted_;
    std::vector<Row> rows_;
    QString query_;
    int selectedIndex_ = -1;
    QString statusText_;
    std::vector<SignalConnection> connections_;
};

} // namespace kestrovane
