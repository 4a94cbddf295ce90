/*
 * Pins what happens to a typed ignore pattern and how search scopes are shown and removed. One
 * table checks the submission and the enabled state of the same typed text, so the two cannot
 * drift apart.
 */
#include "SettingsFeature/Controls/FileSearchPaneRules.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::FileSearchPaneRules;

TEST(FileSearchPaneRulesTests, PatternSubmissionTrimsRefusesBlanksAndClearsOnRepeat) {
    const std::vector<std::string> patterns{"node_modules", ".git"};
    // The repeat " node_modules " adds nothing yet clears the field and counts as submittable:
    // being able to submit depends on blankness, not on novelty.
    const std::vector<std::tuple<std::string, PatternSubmission, bool>> table{
        {"  *.log\n", {.patternToAdd = "*.log", .clearsField = true}, true},
        {" node_modules ", {.patternToAdd = std::nullopt, .clearsField = true}, true},
        {"   ", {.patternToAdd = std::nullopt, .clearsField = false}, false},
        {"", {.patternToAdd = std::nullopt, .clearsField = false}, false},
        // Letter case makes another pattern.
        {"Node_Modules", {.patternToAdd = "Node_Modules", .clearsField = true}, true},
    };
    for (const auto& [typed, submission, canSubmit] : table) {
        EXPECT_EQ(submitPattern(typed, patterns), submission) << typed;
        EXPECT_EQ(canSubmitPattern(typed), canSubmit) << typed;
    }
}

TEST(FileSearchPaneRulesTests, ScopesShowHomeAsTildeAndKeepTheLastOne) {
    EXPECT_EQ(scopeDisplayPath("~", "/home/ada"), "~");
    EXPECT_EQ(scopeDisplayPath("/home/ada", "/home/ada"), "~");
    EXPECT_EQ(scopeDisplayPath("/home/ada/Documents", "/home/ada"), "~/Documents");
    // A common prefix is not enough: "/home/adam" starts with "/home/ada", but the match has to
    // end at a path separator.
    EXPECT_EQ(scopeDisplayPath("/home/adam", "/home/ada"), "/home/adam");
    EXPECT_EQ(scopeDisplayPath("/Applications", "/home/ada"), "/Applications");
    EXPECT_FALSE(canRemoveScope(1));
    EXPECT_TRUE(canRemoveScope(2));
}
