/*
 * Checks that the list model turns each new set of rows into small changes instead of a reset, and
 * that it builds lazy rows no more often than needed. The first test refreshes from one list to
 * another, counts the signals of each kind and follows persistent indexes taken before the
 * refresh. The second gives the model row sources that count their own builds, then compares the
 * counts for a row that was read and one that was not. In both, setRows() is called once to fill
 * the model before any signal is connected, so filling it is not counted.
 */
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"

#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using Row = LauncherSceneListModel::Row;

namespace {

// Rows named by single letters; an upper-case letter is the row of its lower-case id with a changed title.
std::vector<Row> rows(const std::string& letters) {
    std::vector<Row> list;
    for (const char letter : letters) {
        // Case does not affect the id: 'b' gives id "b" with title "B", and 'B' gives the same id
        // with title "B changed".
        const auto id = QString(QChar(std::tolower(letter)));
        list.push_back({id, {std::isupper(letter) ? id.toUpper() + QStringLiteral(" changed") : id.toUpper()}});
    }
    return list;
}

// A lazy row whose value is its title, counting how often it is built.
class TitleSource final : public LauncherSceneListModel::RowSource {
public:
    TitleSource(QString title, bool isSteady, int& builds)
        : title_(std::move(title)), isSteady_(isSteady), builds_(builds) {}

    [[nodiscard]] QVariantList values() const override {
        // values() is const, but the count lives outside the object and is reached by reference,
        // so it adds up over all sources that share it.
        ++builds_;
        return {title_};
    }
    [[nodiscard]] bool mayDifferFrom(const RowSource& shown) const override {
        // The cast holds because this test puts no other kind of source into the model. A steady
        // row answers by comparing titles, without building anything.
        return !isSteady_ || static_cast<const TitleSource&>(shown).title_ != title_;
    }

private:
    QString title_;
    bool isSteady_; // false: built again on every refresh, like a row showing the time
    // Must outlive the source, and so the model that keeps it; the test declares its counter
    // before the model.
    int& builds_;
};

} // namespace

TEST(LauncherSceneListModelTests, RefreshesInsertMoveRemoveAndChangeRowsWhichKeepTheirIdentity) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        // Counts signals, not rows, so neighbouring rows handled together count once. From
        // "abcdef" to "bdf" the rows a, c and e go in three separate runs, giving 3, while
        // emptying "abc" is one run.
        std::map<std::string, int> signals; // of each kind
    };
    const std::vector<Case> cases = {
        {"same rows", "abc", "abc", {}},
        {"one-character query change narrows the list", "abcdef", "bdf", {{"remove", 3}}},
        {"new rows in three runs", "bd", "abcde", {{"insert", 3}}},
        {"reordered", "abcd", "dacb", {{"move", 2}}},
        {"a section moved as one block", "abcdef", "defabc", {{"move", 1}}},
        {"changed title", "abc", "aBc", {{"change", 1}}},
        {"everything at once", "abcde", "eXaDb", {{"remove", 1}, {"insert", 1}, {"move", 2}, {"change", 1}}},
        {"emptied", "abc", "", {{"remove", 1}}},
        {"duplicate ids keep the first", "", "aab", {{"insert", 1}}},
    };
    for (const auto& c : cases) {
        LauncherSceneListModel model({"title"});
        model.setRows(rows(c.from));
        std::map<QString, QPersistentModelIndex> persistent;
        for (int row = 0; row < model.count(); ++row) {
            persistent.emplace(model.rows()[static_cast<std::size_t>(row)].id, model.index(row));
        }
        // A kind gets an entry only once it is emitted, so comparing the whole map also fails on
        // an unexpected kind, a reset included.
        std::map<std::string, int> seen;
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++seen["insert"]; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++seen["remove"]; });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&] { ++seen["move"]; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++seen["change"]; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++seen["reset"]; });

        model.setRows(rows(c.to));

        std::vector<Row> wanted;
        for (const auto& row : rows(c.to)) {
            // Drops repeated ids and keeps the first, so "aab" is expected as a and b.
            if (std::none_of(wanted.begin(), wanted.end(), [&](const Row& kept) { return kept.id == row.id; })) {
                wanted.push_back(row);
            }
        }
        EXPECT_EQ(model.rows(), wanted) << c.name;
        EXPECT_EQ(seen, c.signals) << c.name;
        for (const auto& [id, index] : persistent) {
            const bool kept = std::any_of(wanted.begin(), wanted.end(), [&](const Row& row) { return row.id == id; });
            // The delegate of each kept row stays on that row, wherever it moved.
            EXPECT_EQ(index.isValid(), kept) << c.name << " " << id.toStdString();
            if (kept) {
                EXPECT_EQ(index.data(model.roleNames().key("id")).toString(), id) << c.name;
            }
        }
    }
}

// Only rows the view read are built, once; a refresh builds again only read rows that
// may have changed, and reports a row changed only when its built values differ.
TEST(LauncherSceneListModelTests, BuildsRowsWhenReadAndRefreshesOnlyReadRows) {
    struct Step {
        const char* name;
        QString title;
        bool isSteady = true;
        // The refresh may build a row without reporting it: "unsteady, same values" builds once
        // but leaves dataChanged at 0.
        int builds;  // by the refresh
        int changes; // dataChanged
    };
    struct Case {
        const char* name;
        bool isRead; // before the refresh
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"unread row",
         false,
         {{"same title", "A", true, 0, 0}, {"new title", "B", true, 0, 0}, {"unsteady", "B", false, 0, 0}}},
        {"read row",
         true,
         {{"same title", "A", true, 0, 0},
          {"new title", "B", true, 1, 1},
          {"unsteady, same values", "B", false, 1, 0},
          {"unsteady, new values", "C", false, 1, 1}}},
    };
    for (const auto& c : cases) {
        int builds = 0;
        LauncherSceneListModel model({"title"});
        const auto refresh = [&](const QString& title, bool isSteady) {
            std::vector<LauncherSceneListModel::LazyRow> next;
            next.push_back({"a", std::make_shared<const TitleSource>(title, isSteady, builds)});
            // This row is not read until the end, so a needless build of it would show up in the
            // counts of every step.
            next.push_back({"z", std::make_shared<const TitleSource>("Z", true, builds)});
            model.setRows(std::move(next));
        };
        const int titleRole = model.roleNames().key("title");
        refresh("A", true);
        EXPECT_EQ(builds, 0) << c.name;
        if (c.isRead) {
            EXPECT_EQ(model.index(0).data(titleRole), "A") << c.name;
            EXPECT_EQ(model.index(0).data(titleRole), "A") << c.name;
            EXPECT_EQ(builds, 1) << c.name << ": built once however often read";
        }
        int changes = 0;
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first) {
            EXPECT_EQ(first.row(), 0);
            ++changes;
        });
        for (const auto& step : c.steps) {
            // Reset for each step, so the numbers in a step cover its own refresh alone.
            builds = 0;
            changes = 0;
            refresh(step.title, step.isSteady);
            EXPECT_EQ(builds, step.builds) << c.name << ", " << step.name;
            EXPECT_EQ(changes, step.changes) << c.name << ", " << step.name;
        }
        // Whatever was built when, the rows read what their last refresh gave.
        EXPECT_EQ(model.index(0).data(titleRole), c.steps.back().title) << c.name;
        EXPECT_EQ(model.index(1).data(titleRole), "Z") << c.name;
    }
}
