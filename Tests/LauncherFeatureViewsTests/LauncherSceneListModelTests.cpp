/*
 * Checks that the list model turns one set of rows into another with the expected number of
 * insert, move, remove and change signals and no reset. Each case fills a fresh model, takes
 * persistent indexes to its rows, then sets the second list and compares rows, signals and
 * indexes. Views rely on this to keep a row's delegate through a refresh.
 */
#include "LauncherFeature/Views/LauncherSceneListModel.hpp"

#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

using namespace kestrovane;
using Row = LauncherSceneListModel::Row;

namespace {

// Rows named by single letters; an upper-case letter is the row of its lower-case id with a changed title.
std::vector<Row> rows(const std::string& letters) {
    // For example "aB" gives the id a with the title "A" and the id b with the title "B changed".
    std::vector<Row> list;
    for (const char letter : letters) {
        const auto id = QString(QChar(std::tolower(letter)));
        list.push_back({id, {std::isupper(letter) ? id.toUpper() + QStringLiteral(" changed") : id.toUpper()}});
    }
    return list;
}

} // namespace

TEST(LauncherSceneListModelTests, RefreshesInsertMoveRemoveAndChangeRowsWhichKeepTheirIdentity) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        // Counts signals, not rows: emptying three adjacent rows is one removal, while dropping a,
        // c and e from "abcdef" takes three. A kind not listed must not occur at all.
        std::map<std::string, int> signals; // of each kind
    };
    // In "everything at once" c goes, x comes and d changes its title. Of the kept rows a, b, d,
    // e, moving e to the front and then d before b gives e, a, d, b: two moves.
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
        std::map<std::string, int> seen;
        // Connected after the first list is set, so filling the model is not counted.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++seen["insert"]; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++seen["remove"]; });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&] { ++seen["move"]; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++seen["change"]; });
        // No case expects a reset, so one fails the comparison of signals. It would also
        // invalidate the persistent indexes.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++seen["reset"]; });

        model.setRows(rows(c.to));

        std::vector<Row> wanted;
        for (const auto& row : rows(c.to)) {
            // Mirrors the model's rule for duplicates: the first row with an id stays and later
            // ones are dropped.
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
            // A valid index is not enough after a move; it must also still lead to the row with
            // its own id.
            if (kept) {
                EXPECT_EQ(index.data(model.roleNames().key("id")).toString(), id) << c.name;
            }
        }
    }
}
