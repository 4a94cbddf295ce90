/*
 * Covers the button that offers further results beneath an inline answer: when it is shown,
 * whether there is anything more to offer, and which commands it previews. The three rules are
 * tested apart, so isShown receives the "more results" flag as a plain value instead of computing
 * it from sections.
 */
#include "LauncherFeature/Scene/LauncherShowResultsButton.hpp"

#include "LauncherFeatureTests/Search/SearchTestCommands.hpp"
#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using kestrovane::searchtests::ids;

namespace {

// Builds commands with ids "app:0", "app:1" and so on, which the preview test relies on. A count
// of 0 gives an empty list.
std::vector<LauncherCommand> applications(int count) {
    std::vector<LauncherCommand> commands;
    for (int index = 0; index < count; ++index) {
        commands.push_back(applicationCommand(std::to_string(index)));
    }
    return commands;
}

} // namespace

TEST(LauncherShowResultsButtonTests, ShownOnlyUnderACollapsedNonTrackingAnswerWithMoreResults) {
    struct Case {
        const char* name;
        std::optional<LauncherCommand> answer;
        bool expanded;
        bool more;
        bool shown;
    };
    // The first row meets every condition, and the others each break one: nothing more to show,
    // already expanded, a tracking answer or no answer.
    const std::vector<Case> cases = {
        {"collapsed answer with more", calculatorCommand(), false, true, true},
        {"no more results", calculatorCommand(), false, false, false},
        {"expanded", calculatorCommand(), true, true, false},
        {"tracking answer", trackingCommand("tracking:1", "1Z"), false, true, false},
        {"no answer", std::nullopt, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherShowResultsButton::isShown(c.answer, c.expanded, c.more), c.shown) << c.name;
    }
}

TEST(LauncherShowResultsButtonTests, AdditionalResultsNeedACommandInSomeSection) {
    EXPECT_FALSE(LauncherShowResultsButton::hasAdditionalResults({}));
    // A section without commands does not count, so testing for an empty section list would not be
    // enough.
    EXPECT_FALSE(LauncherShowResultsButton::hasAdditionalResults({CommandSection::results({})}));
    EXPECT_TRUE(LauncherShowResultsButton::hasAdditionalResults(
        {CommandSection::results({}), CommandSection::files(applications(1))}));
}

TEST(LauncherShowResultsButtonTests, PreviewsAtMostTheFirstTwoAcrossSections) {
    struct Case {
        std::vector<CommandSection> sections;
        std::vector<std::string> previews;
    };
    // Sections are read in order as one list and cut after two commands. In the last row the empty
    // section is skipped, "app:0" comes from the second and "app:x" from the third, and "app:y" is
    // dropped.
    const std::vector<Case> cases = {
        {{}, {}},
        {{CommandSection::results(applications(1))}, {"app:0"}},
        {{CommandSection::results(applications(2))}, {"app:0", "app:1"}},
        {{CommandSection::results(applications(5))}, {"app:0", "app:1"}},
        {{CommandSection::results({}), CommandSection::results(applications(1)),
          CommandSection::files({applicationCommand("x"), applicationCommand("y")})},
         {"app:0", "app:x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(LauncherShowResultsButton::previewCommands(c.sections)), c.previews);
    }
}
