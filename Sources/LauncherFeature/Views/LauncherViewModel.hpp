#pragma once

#include "KestrovaneShared/Signal.hpp"
#include "LauncherFeature/Views/LauncherViewContent.hpp"
#include "LauncherFeature/Views/LauncherViewSource.hpp"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace kestrovane {

// The launcher view's window on the launcher: the rows in front (commands or an
// open menu's actions), the query, the selected row, whatever covers the list
// (a detail's text, a notice) and the footer's feedback and status line, refreshed
// whenever the sessions change. The view writes the query and runs a row through
// here; nothing else.
class LauncherViewModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher view's model is made by the launcher.")
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged)
    Q_PROPERTY(Surface surface READ surface NOTIFY presentationChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY presentationChanged)
    // Plain text, never to be read as markup.
    Q_PROPERTY(QString body READ body NOTIFY presentationChanged)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY presentationChanged)
    Q_PROPERTY(QString feedbackTitle READ feedbackTitle NOTIFY presentationChanged)
    Q_PROPERTY(FeedbackPhase feedbackPhase READ feedbackPhase NOTIFY presentationChanged)

public:
    // The content's surface and the feedback's phase as QML reads them; QML takes only
    // enumeration values that start with a capital letter.
    enum class Surface { Results, Menu, Detail, Notice };
    Q_ENUM(Surface)
    enum class FeedbackPhase { NoFeedback, Running, Success, Failure };
    Q_ENUM(FeedbackPhase)

    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, ShortcutRole };

    // `onCommandCompleted` hides the panel once a command run from the view has completed.
    LauncherViewModel(LauncherViewSource source, std::function<void()> onCommandCompleted, QObject* parent = nullptr);
    ~LauncherViewModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString query() const { return query_; }
    [[nodiscard]] int selectedIndex() const { return content_.selectedIndex; }
    [[nodiscard]] QString statusText() const { return statusText_; }
    [[nodiscard]] Surface surface() const;
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] QString searchPlaceholder() const;
    [[nodiscard]] QString feedbackTitle() const;
    [[nodiscard]] FeedbackPhase feedbackPhase() const;

    Q_INVOKABLE void setQuery(const QString& query);
    // Runs this row as a click on it does: a command as the launcher runs a listed
    // one, a menu action as Return does once the row is highlighted.
    Q_INVOKABLE void activate(int row);

    // Keeps a registration alive as long as the view.
    void hold(SignalConnection connection);

Q_SIGNALS:
    void queryChanged();
    void selectedIndexChanged();
    void statusTextChanged();
    void presentationChanged();

private:
    void refresh();

    LauncherViewSource source_;
    std::function<void()> onCommandCompleted_;
    LauncherViewContent content_;
    QString query_;
    QString statusText_;
    std::vector<SignalConnection> connections_;
};

} // namespace kestrovane
