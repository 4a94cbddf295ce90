/*
 * Checks CommandList, a sequence of commands that may be stored in different places. A Builder
 * takes commands to own, or commands that live elsewhere along with the shared pointer that keeps
 * them alive. slice, select and a second Builder derive further lists, and these have to keep the
 * storage alive by themselves. Equality looks at the commands and ignores where they are stored.
 */
#include "KestrovaneCommandKit/CommandList.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

using Ids = std::vector<std::string>;

// Title and action are made from the id, so two calls with the same id give equal commands and
// expected lists can be built afresh.
LauncherCommand command(const std::string& id) {
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::applications), {.title = "Title " + id}, {},
                           std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{id}, false});
}

Ids ids(const CommandList& list) {
    Ids result;
    for (const auto& item : list) {
        result.push_back(item.id());
    }
    return result;
}

// A list of commands held by a shared vector, as ranked lists hold the catalogue's.
CommandList heldList(const std::shared_ptr<const std::vector<LauncherCommand>>& holder) {
    CommandList::Builder builder;
    for (const auto& item : *holder) {
        // Passing the holder along lets the list share ownership of the whole vector. The command
        // added after the loop comes without one and is a temporary, so the list has to keep it
        // itself.
        builder.add(item, holder);
    }
    builder.add(command("owned"));
    return std::move(builder).build();
}

} // namespace

TEST(CommandListTests, ListsKeepTheCommandsTheyPointIntoAlive) {
    auto holder = std::make_shared<const std::vector<LauncherCommand>>(
        std::vector<LauncherCommand>{command("a"), command("b"), command("c")});
    // Watches the vector without owning it, so it can tell whether the derived lists alone keep
    // the commands alive.
    const std::weak_ptr<const std::vector<LauncherCommand>> watched = holder;
    auto list = heldList(holder);
    // The second argument is a count and not an end: from a, b, c, owned, the three commands
    // starting at position 1 are b, c and owned.
    const auto tail = list.slice(1, 3);
    const auto picked = list.select(std::vector<std::size_t>{3, 0});
    CommandList::Builder joined;
    joined.append(tail);
    // Adds a single entry of another list: picked holds owned and a, so index 1 is a.
    joined.add(picked, 1);
    auto concatenated = std::move(joined).build();
    // Both direct owners have to go before the lists are read; with either one left, the vector
    // would survive whatever the derived lists did.
    holder.reset();
    list = {};

    // Stops the test here if the vector is gone, since the lines below would otherwise read freed
    // commands.
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(ids(tail), (Ids{"b", "c", "owned"}));
    EXPECT_EQ(ids(picked), (Ids{"owned", "a"}));
    EXPECT_EQ(ids(concatenated), (Ids{"b", "c", "owned", "a"}));
    EXPECT_EQ(concatenated.back().presentation().title, "Title a");
}

TEST(CommandListTests, SlicesAndSelectionsReadTheirOwnRange) {
    const CommandList list = {command("a"), command("b"), command("c"), command("d")};
    struct Case {
        std::vector<std::size_t> positions;
        Ids expected;
    };
    // Covers no positions, unbroken runs, a gap in {0, 2, 3} and descending order in {2, 1}. The
    // result follows the order of the positions, not that of the list.
    const std::vector<Case> cases = {
        {{}, {}},     {{1, 2}, {"b", "c"}}, {{0, 1, 2, 3}, {"a", "b", "c", "d"}},
        {{3}, {"d"}}, {{2, 1}, {"c", "b"}}, {{0, 2, 3}, {"a", "c", "d"}},
    };
    for (const auto& item : cases) {
        const auto selected = list.select(item.positions);
        EXPECT_EQ(ids(selected), item.expected);
        EXPECT_EQ(selected.size(), item.expected.size());
        EXPECT_EQ(selected.empty(), item.expected.empty());
    }
    const auto middle = list.slice(1, 2);
    EXPECT_EQ(middle.front().id(), "b");
    EXPECT_EQ(middle.back().id(), "c");
    // Indexes count from the start of the slice, so 1 here is position 2 of the full list.
    EXPECT_EQ(middle[1].id(), "c");
    EXPECT_EQ(middle.end() - middle.begin(), 2);
    EXPECT_EQ(ids(list.filtered([](const LauncherCommand& item) { return item.id() != "b"; })), (Ids{"a", "c", "d"}));
    EXPECT_EQ(middle, (std::vector<LauncherCommand>{command("b"), command("c")}));
}

TEST(CommandListTests, ListsAreEqualByTheirCommandsWhateverTheirStorage) {
    const CommandList list = {command("a"), command("b"), command("c")};
    const auto copy = list;
    const CommandList rebuilt = {command("a"), command("b"), command("c")};
    // The last command keeps its id and action and differs in its title alone, so comparing ids
    // would not be enough.
    const CommandList retitled = {
        command("a"), command("b"),
        LauncherCommand(LauncherCommandIdentity("c", CommandCategory::applications), {.title = "Other"}, {},
                        std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{"c"}, false})};
    EXPECT_EQ(list, copy);
    EXPECT_EQ(list, rebuilt);
    EXPECT_NE(list, retitled);
    EXPECT_NE(list, list.slice(0, 2));
    EXPECT_EQ(list.slice(1, 2), rebuilt.select(std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(list.slice(0, 0), CommandList());
    // Both slices hold one command, so a comparison of sizes would wrongly call them equal.
    EXPECT_NE(list.slice(0, 1), list.slice(1, 1));
    EXPECT_EQ(list, (std::vector<LauncherCommand>{command("a"), command("b"), command("c")}));
}
