/*
 * Checks the id, title and role that the section factories assign, and then how roles compare. The
 * first test builds sections from empty command lists and walks them in one loop; the second
 * compares roles on their own, without a section.
 */
#include "KestrovaneCommandKit/CommandSection.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(CommandSectionTests, SectionsCarryTheirKindsIdsAndTitles) {
    struct Case {
        CommandSection section;
        std::string id;
        std::string title;
        CommandSectionRole role;
    };
    // An empty scope title puts "main" in the id and leaves the title empty, while "Recent" goes
    // into the id as written.
    const std::vector<Case> cases = {
        {CommandSection::category(CommandCategory::calendarEvents, {}), "calendarEvents", "Calendar Events",
         CommandSectionRole::Category{CommandCategory::calendarEvents}},
        {CommandSection::results({}), "root:results", "Results", CommandSectionRole::Results{}},
        {CommandSection::files({}), "root:files", "Files", CommandSectionRole::Files{}},
        {CommandSection::scope("", std::nullopt, {}), "scope:main", "", CommandSectionRole::Scope{}},
        {CommandSection::scope("Recent", "Last 7 days", {}), "scope:Recent", "Recent", CommandSectionRole::Scope{}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(item.section.id, item.id);
        EXPECT_EQ(item.section.title, item.title);
        EXPECT_EQ(item.section.role, item.role) << item.id;
    }
    // The subtitle is read from the last row, so a row added below it would break this check.
    EXPECT_EQ(cases.back().section.subtitle, "Last 7 days");
}

TEST(CommandSectionTests, RolesAreEqualByCaseAndCategory) {
    const CommandSectionRole applications = CommandSectionRole::Category{CommandCategory::applications};
    EXPECT_EQ(applications, CommandSectionRole(CommandSectionRole::Category{CommandCategory::applications}));
    EXPECT_NE(applications, CommandSectionRole(CommandSectionRole::Category{CommandCategory::system}));
    EXPECT_EQ(CommandSectionRole(CommandSectionRole::Results{}), CommandSectionRole(CommandSectionRole::Results{}));
    EXPECT_NE(CommandSectionRole(CommandSectionRole::Results{}), CommandSectionRole(CommandSectionRole::Files{}));
}
