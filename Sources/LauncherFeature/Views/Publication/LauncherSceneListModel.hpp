#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace kestrovane {

// A list the launcher scene publishes to its views. Each refresh is diffed against
// the rows shown, by id: rows that went are removed, rows that moved are moved,
// new rows inserted and changed rows reported changed, so delegates keep their
// identity (and their animations) across refreshes. The model is never reset.
class LauncherSceneListModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The scene's lists are made by the launcher.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row {
        QString id;          // unique within the list
        QVariantList values; // one per role, in the order the roles were given

        bool operator==(const Row&) const = default;
    };

    // What a row is made of, for long lists whose rows are mostly off screen: its values
    // are built when the view first reads the row, not when the list is refreshed.
    class RowSource {
    public:
        virtual ~RowSource() = default;
        // One per role, in the order the roles were given.
        [[nodiscard]] virtual QVariantList values() const = 0;
        // False only when values() is sure to give what `shown` gave, so the row's built
        // values still hold. Asked of rows the view has read.
        [[nodiscard]] virtual bool mayDifferFrom(const RowSource& shown) const = 0;
    };
    struct LazyRow {
        QString id; // unique within the list
        std::shared_ptr<const RowSource> source;
    };

    // Besides "id", one role per name, in this order.
    explicit LauncherSceneListModel(QList<QByteArray> roleNames, QObject* parent = nullptr);

    // Of rows sharing an id, only the first is kept.
    void setRows(std::vector<Row> rows);
    // As setRows, building only the values of rows the view has read: those are built
    // again now and reported changed when they differ.
    void setRows(std::vector<LazyRow> rows);

    [[nodiscard]] int count() const { return static_cast<int>(rows_.size()); }
    // Every row with its values, built as needed: for inspecting the list whole.
    [[nodiscard]] std::vector<Row> rows() const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Entry {
        QString id;
        std::shared_ptr<const RowSource> source; // none when the values came built
        mutable std::optional<QVariantList> values;
    };

    void setEntries(std::vector<Entry> entries);
    void removeRowsMissingFrom(const QSet<QString>& kept);
    void placeRows(std::vector<Entry>& next);
    // Whether `next` lists the rows shown, in the order shown.
    [[nodiscard]] bool showsInOrder(const std::vector<Entry>& next) const;
    void refreshRow(int position, Entry& wanted);
    // Takes `wanted` in place of `shown`; true when the values the view read changed.
    [[nodiscard]] static bool refresh(Entry& shown, Entry& wanted);
    [[nodiscard]] static const QVariantList& values(const Entry& entry);

    QList<QByteArray> roleNames_;
    std::vector<Entry> rows_;
};

} // namespace kestrovane
