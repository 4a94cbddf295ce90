/*
 * Tests the catalogue search from the score of a single word up to the ordered result, and the
 * window that bounds a page. An entry holds lower-cased fields and scores one word, the index is
 * built from extensions and searched with a whole query, and the window turns a count, an offset
 * and a limit into a valid range. Helpers build extensions from a few fields and reduce results to
 * their titles, so the search comparisons check both membership and order.
 */
#include "StoreFeature/Catalog/RaycastStoreCatalogIndex.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {
namespace {

struct Entry {
    std::string slug;
    std::string title;
    std::vector<std::string> keywords{};
    std::vector<std::string> categories{};
    std::string description{};
    std::optional<std::string> author{};
};

// The package name repeats the slug, so these tests cannot tell a match on one from a match on the
// other.
RaycastStoreExtension extension(const Entry& entry) {
    return {.slug = entry.slug,
            .packageName = entry.slug,
            .title = entry.title,
            .description = entry.description,
            .author = entry.author,
            .categories = entry.categories,
            .keywords = entry.keywords,
            .commandCount = 1};
}

std::vector<std::string> titles(const std::vector<RaycastStoreExtension>& extensions) {
    std::vector<std::string> result;
    for (const auto& each : extensions) {
        result.push_back(each.title);
    }
    return result;
}

TEST(RaycastStoreSearchEntry, AWordScoresTheHighestRowItReaches) {
    struct Case {
        Entry entry;
        std::string word;
        std::optional<int> score;
    };
    // The scores form a ladder: whole title 1000, start of the title 850, start of a later title
    // word 720, whole keyword or category 650, a word within a category 520, author or description
    // 300, inside a title word 250. A hyphen does not match a space and accents are not dropped,
    // so cafe misses the accented title.
    const std::vector<Case> cases = {
        {{"github", "GitHub", {"issues"}}, "github", 1000},
        {{"github", "GitHub", {"issues"}}, "issues", 650},
        {{"gh", "GitHub Pull Requests"}, "github pull requests", 1000},
        {{"timers", "Timers Pro"}, "timer", 850},
        {{"gh", "My GitHub Tools"}, "git", 720},
        {{"clock", "Clock", {}, {"Developer Tools"}}, "tools", 520},
        {{"clock", "Clock", {}, {"Developer Tools"}}, "developer tools", 650},
        {{"clock", "Clock", {}, {}, "", "JaneDoe"}, "janedoe", 300},
        {{"clock", "Clock", {}, {}, "Shows the time"}, "time", 300},
        {{"github", "GitHub"}, "hub", 250},
        {{"pr-viewer", "Pull Requests"}, "pull-requests", std::nullopt},
        {{"coffee", "Caf\u00e9"}, "cafe", std::nullopt},
        // A decomposed title matches a composed word.
        {{"coffee", "Cafe\u0301 Menu"}, "caf\u00e9", 850},
        {{"coffee", "Coffee"}, "tea", std::nullopt},
    };
    for (const auto& c : cases) {
        const RaycastStoreSearchEntry entry(extension(c.entry));
        EXPECT_EQ(entry.score(c.word), c.score) << c.entry.title << " / " << c.word;
    }
}

TEST(RaycastStoreSearchEntry, FieldsAreLowerCasedAndTitleWordsSplitAtPunctuation) {
    const RaycastStoreSearchEntry entry(extension({"GH-PR", "GitHub Pull-Requests 2", {"Git"}, {"Dev"}, "D", "Me"}));
    EXPECT_EQ(entry.title, "github pull-requests 2");
    // The title field keeps its hyphen, but the words are split at it, and the lone digit remains
    // a word.
    EXPECT_EQ(entry.titleWords, (std::vector<std::string>{"github", "pull", "requests", "2"}));
    EXPECT_EQ(entry.slug, "gh-pr");
    EXPECT_EQ(entry.keywords, (std::unordered_set<std::string>{"git"}));
    EXPECT_EQ(entry.categories, (std::unordered_set<std::string>{"dev"}));
    EXPECT_EQ(entry.author, "me");
    // A missing author becomes an empty string, not an absent value.
    EXPECT_EQ(RaycastStoreSearchEntry(extension({"x", "X"})).author, "");
}

TEST(RaycastStoreCatalogSearch, OrdersByTotalThenTitleThenCatalogueOrder) {
    const RaycastStoreCatalogIndex index({
        extension({"clock", "Clock", {"timer"}}),
        extension({"timer-10", "Timer 10"}),
        extension({"timer-9", "Timer 9"}),
        extension({"github", "GitHub", {"issues"}}),
        extension({"gh-pr", "GitHub Pull Requests"}),
        extension({"jira", "Jira", {}, {}, "Track issues on GitHub"}),
        extension({"coffee", "Caf\u00e9"}),
        extension({"twin-b", "Twin"}),
        extension({"twin-a", "twin"}),
    });
    struct Case {
        std::string query;
        std::vector<std::string> titles;
    };
    // All words must match, so "github issues" drops GitHub Pull Requests. GitHub leads Jira there
    // with 1000 + 650 against 300 + 300. On equal totals Timer 9 precedes Timer 10, so digits
    // compare as numbers, while Twin and twin keep their catalogue order. A blank query returns
    // the whole catalogue unsorted.
    const std::vector<Case> cases = {
        {" \n\t ", titles(index.extensions)},
        {"", titles(index.extensions)},
        {"timer", {"Timer 9", "Timer 10", "Clock"}},
        {"TIMER", {"Timer 9", "Timer 10", "Clock"}},
        {"github issues", {"GitHub", "Jira"}},
        {"Git", {"GitHub", "GitHub Pull Requests", "Jira"}},
        {"git", {"GitHub", "GitHub Pull Requests", "Jira"}},
        {"cafe", {}},
        {"caf\u00e9", {"Caf\u00e9"}},
        {"github nothing", {}},
        {"twin", {"Twin", "twin"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titles(searchExtensions(c.query, index)), c.titles) << "query: " << c.query;
    }
}

TEST(RaycastStorePageWindow, ClampsTheOffsetAndLimit) {
    struct Case {
        int count;
        int offset;
        int limit;
        RaycastStorePageWindow window;
    };
    // A window is a start and an end, both kept between 0 and the count. The offset is clamped
    // before the limit is added, so -5 with 10 gives 0 to 10, not 0 to 5, and 95 with 10 stops at
    // 100. A negative limit acts as zero and leaves an empty window at the offset.
    const std::vector<Case> cases = {
        {100, -5, 10, {0, 10}},  {100, 150, 10, {100, 100}}, {100, 100, 10, {100, 100}}, {100, 0, 0, {0, 0}},
        {100, 10, -3, {10, 10}}, {100, 95, 10, {95, 100}},   {100, 80, 40, {80, 100}},   {0, 0, 40, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaycastStorePageWindow::of(c.count, c.offset, c.limit), c.window)
            << c.count << " " << c.offset << " " << c.limit;
    }
}

} // namespace
} // namespace kestrovane
