/*
 * Checks how arrow keys and typed letters choose an option in a form's list. Closed fields work on
 * option values and answer nullopt when nothing changes, while an open list works on positions.
 */
#include "LauncherFeature/Forms/LauncherFormOptionKeys.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

const std::vector<CommandFormOption> months = {
    {"January", "1"}, {"February", "2"}, {"March", "3"}, {"May", "5"}, {"Étoile", "e"}};

TEST(LauncherFormOptionKeysTests, TheArrowsStepThroughTheOptionsAndStopAtTheEnds) {
    struct Case {
        std::string value;
        int step;
        std::optional<std::string> expected;
    };
    // Steps are cut to the ends: "3" is at index 2, so a step of 5 lands on the last index, 4,
    // which is "e". From an end, a step outwards gives nullopt rather than the same value again.
    const std::vector<Case> cases = {
        {"1", 1, "2"},          {"2", -1, "1"},      {"1", -1, std::nullopt},
        {"e", 1, std::nullopt}, {"nothing", 1, "2"}, // no match reads as the first option
        {"3", 5, "e"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFormOptionKeys::stepped(c.value, months, c.step), c.expected) << c.value << c.step;
    }
    EXPECT_EQ(LauncherFormOptionKeys::stepped("1", {}, 1), std::nullopt);
}

TEST(LauncherFormOptionKeysTests, ALetterPicksTheNextOptionStartingWithItIgnoringCaseAndAccents) {
    struct Case {
        std::string value;
        std::string typed;
        std::optional<std::string> expected;
    };
    // The search starts after the current option and wraps, so "m" goes from March to May and then
    // back to March. "e" finds "Étoile" because accents are ignored.
    const std::vector<Case> cases = {
        {"1", "m", "3"},          {"3", "M", "5"},          {"5", "m", "3"}, // round to the start
        {"1", "e", "e"},          {"1", "x", std::nullopt}, {"3", "", std::nullopt},
        {"2", "f", std::nullopt}, // the only match is the one chosen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFormOptionKeys::typed(c.value, months, c.typed), c.expected) << c.value << c.typed;
    }
}

TEST(LauncherFormOptionKeysTests, ALetterInAnOpenListMovesToTheNextOptionStartingWithIt) {
    struct Case {
        std::size_t from;
        std::string typed;
        std::optional<std::size_t> expected;
    };
    // Unlike the closed field, a sole match at the current position is returned as that position,
    // so 1 with "f" gives 1 and not nullopt.
    const std::vector<Case> cases = {
        {0, "m", 2},
        {2, "m", 3},
        {3, "M", 2}, // round to the start
        {0, "é", 4},
        {1, "f", 1}, // the only match is where the list stands
        {0, "x", std::nullopt},
        {0, "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFormOptionKeys::typedPosition(c.from, months, c.typed), c.expected) << c.from << c.typed;
    }
    EXPECT_EQ(LauncherFormOptionKeys::typedPosition(0, {}, "m"), std::nullopt);
}

} // namespace
