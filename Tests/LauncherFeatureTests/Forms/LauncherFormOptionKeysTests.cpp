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
    const std::vector<Case> cases = {
        {"1", "m", "3"},          {"3", "M", "5"},          {"5", "m", "3"}, // round to the start
        {"1", "e", "e"},          {"1", "x", std::nullopt}, {"3", "", std::nullopt},
        {"2", "f", std::nullopt}, // the only match is the one chosen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherFormOptionKeys::typed(c.value, months, c.typed), c.expected) << c.value << c.typed;
    }
}

} // namespace
