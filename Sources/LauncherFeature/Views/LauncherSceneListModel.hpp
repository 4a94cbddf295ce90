#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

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

    // Besides "id", one role per name, in this order.
    explicit LauncherSceneListModel(QList<QByteArray> roleNames, QObject* parent = nullptr);

    // Of rows sharing an id, only the first is kept.
    void setRows(std::vector<Row> rows);

    [[nodiscard]] int count() const { return static_cast<int>(rows_.size()); }
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void removeRowsMissingFrom(const std::vector<Row>& next);
    void placeRows(std::vector<Row>& next);

    QList<QByteArray> roleNames_;
    std::vector<Row> rows_;
};

} // namespace kestrovane
