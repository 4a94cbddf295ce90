/*
 * Checks the rules that turn calendar settings data into what the calendar pane shows: grouped
 * calendars, the inactive state, the access row, dropdown titles and read problems. The rules are
 * plain functions of their arguments, so each test passes values in and compares the result, with
 * no model, store or fixture between them. Two helpers keep the grouping expectations short, one
 * building a calendar and the other reducing groups to sources and identifiers.
 */
#include "SettingsFeature/Controls/CalendarPaneRules.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::CalendarPaneRules;

namespace {

// Takes the identifier apart from the title, so that calendars with equal titles can still be told
// apart in the result.
SettingsCalendarDescriptor calendar(std::string id, std::string title, std::string source) {
    return {.id = std::move(id), .title = std::move(title), .sourceTitle = std::move(source), .color = {}};
}

// Keeps the order of the groups and of the calendars in them, since that order is what the test
// compares.
std::vector<std::pair<std::string, std::vector<std::string>>> layout(const std::vector<CalendarGroup>& groups) {
    std::vector<std::pair<std::string, std::vector<std::string>>> result;
    for (const auto& group : groups) {
        std::vector<std::string> ids;
        for (const auto& each : group.calendars) {
            ids.push_back(each.id);
        }
        result.emplace_back(group.source, ids);
    }
    return result;
}

} // namespace

TEST(CalendarPaneRulesTests, GroupsBySourceInFileManagerOrderKeepingEqualTitlesInPlace) {
    using Layout = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // Titles sort without regard to letter case: by character code "Work" would come before
    // "home". The groups are sorted too, as Alpha comes first although its calendar was passed
    // last.
    EXPECT_EQ(layout(calendarGroups({calendar("work", "Work", "beta"), calendar("home", "home", "beta"),
                                     calendar("team", "Team", "Alpha")})),
              (Layout{{"Alpha", {"team"}}, {"beta", {"home", "work"}}}));
    // Digits compare as whole numbers, so 9 comes before 10; character by character, "10" would
    // come first.
    EXPECT_EQ(layout(calendarGroups({calendar("10", "Calendar 10", "s"), calendar("9", "Calendar 9", "s")})),
              (Layout{{"s", {"9", "10"}}}));
    // The sort has to be stable: "first" and "second" share a title and keep their given order,
    // although "x" stood between them.
    EXPECT_EQ(layout(calendarGroups(
                  {calendar("first", "Same", "s"), calendar("x", "Zed", "s"), calendar("second", "Same", "s")})),
              (Layout{{"s", {"first", "second", "x"}}}));
    // A calendar without a source is not dropped or renamed; it gets a group with an empty source,
    // sorted ahead of the named ones.
    EXPECT_EQ(layout(calendarGroups({calendar("a", "A", "Source"), calendar("b", "B", "")})),
              (Layout{{"", {"b"}}, {"Source", {"a"}}}));
    // Sources are told apart exactly: letter case makes another account.
    EXPECT_EQ(calendarGroups({calendar("a", "A", "Mail"), calendar("b", "B", "mail")}).size(), 2U);
    EXPECT_TRUE(calendarGroups({}).empty());
}

TEST(CalendarPaneRulesTests, InactiveUnlessSwitchedOnAndConnected) {
    CalendarPreferences on;
    CalendarPreferences off;
    off.isEnabled = false;
    // Default preferences count as switched on, so here the status alone decides. Connected is the
    // one status that makes the pane active; partial access does not suffice.
    EXPECT_FALSE(isInactive(on, SettingsCalendarAccessStatus::connected));
    EXPECT_TRUE(isInactive(off, SettingsCalendarAccessStatus::connected));
    for (const auto status : {SettingsCalendarAccessStatus::notDetermined, SettingsCalendarAccessStatus::denied,
                              SettingsCalendarAccessStatus::restricted, SettingsCalendarAccessStatus::partial,
                              SettingsCalendarAccessStatus::unavailable}) {
        EXPECT_TRUE(isInactive(on, status));
    }
}

TEST(CalendarPaneRulesTests, AccessRowPerStatus) {
    const std::vector<std::pair<SettingsCalendarAccessStatus, AccessRow>> table{
        {SettingsCalendarAccessStatus::connected,
         {"Kestrovane can read your events for today's launcher results.", AccessControl::connectedLabel}},
        {SettingsCalendarAccessStatus::notDetermined,
         {"Grant access to show today's calendar events.", AccessControl::grantAccessButton}},
        {SettingsCalendarAccessStatus::denied,
         {"Calendar access is denied in your desktop's Settings.", AccessControl::openSettingsButton}},
        {SettingsCalendarAccessStatus::restricted,
         {"Calendar access is restricted on this computer.", AccessControl::openSettingsButton}},
        {SettingsCalendarAccessStatus::partial,
         {"Kestrovane needs full read access to show events.", AccessControl::openSettingsButton}},
        // Says why and what to do, naming the folder read without a calendar service.
        {SettingsCalendarAccessStatus::unavailable,
         {"Calendar access is unavailable. No calendar service answered: start Evolution Data Server and restart "
          "Kestrovane, or add .ics files to ~/.local/share/Kestrovane/Calendars/.",
          AccessControl::unavailableText}},
    };
    // The folder is passed for each status, but only the unavailable message contains it. The
    // message is printed on a mismatch to tell which row of the table failed.
    for (const auto& [status, row] : table) {
        EXPECT_EQ(accessRow(status, "~/.local/share/Kestrovane/Calendars/"), row) << row.message;
    }
}

TEST(CalendarPaneRulesTests, VisibilityOptionsAndAStoredWindowMatchingNone) {
    std::vector<std::string> titles;
    for (const auto& option : visibilityOptions()) {
        titles.push_back(option.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"At start", "5 minutes", "10 minutes", "15 minutes", "30 minutes",
                                                "60 minutes"}));
    // The stored number of minutes is looked up as text among the options. 7 matches none and
    // gives an empty title; it is not rounded to 5 or 10.
    EXPECT_EQ(SettingsControlRules::dropdownTitle(visibilityOptions(), "10"), "10 minutes");
    EXPECT_EQ(SettingsControlRules::dropdownTitle(visibilityOptions(), "7"), "");
}

TEST(CalendarPaneRulesTests, AStoredApplicationNoLongerOfferedShowsSystemDefault) {
    const std::vector<InstalledApplicationOption> options{InstalledApplicationOption::systemDefault(),
                                                          {.id = "org.gnome.Calendar.desktop",
                                                           .title = "Calendar",
                                                           .bundleIdentifier = "org.gnome.Calendar.desktop",
                                                           .iconPath = std::nullopt}};
    // An identifier missing from the options falls back to the system default entry, so an
    // uninstalled application does not leave the dropdown without a title.
    EXPECT_EQ(SettingsControlRules::selectedApplication(options, "gone.desktop").title, "System Default");
    EXPECT_EQ(SettingsControlRules::selectedApplication(options, "org.gnome.Calendar.desktop").title, "Calendar");
}

TEST(CalendarPaneRulesTests, ReadProblemsAreOneLineEachInTheCalendarsOrder) {
    auto broken = calendar("b", "Broken", "s");
    broken.readProblem = "“b.ics” could not be read.";
    auto cut = calendar("c", "Cut", "s");
    cut.readProblem = "“c.ics” could not be read in full.";
    EXPECT_EQ(readProblems({calendar("a", "A", "s")}), "");
    // The lines follow the order passed in, not the titles, so "Cut" comes before "Broken". A
    // calendar without a problem adds no blank line, and no line break follows the last one.
    EXPECT_EQ(readProblems({cut, calendar("a", "A", "s"), broken}),
              "“c.ics” could not be read in full.\n“b.ics” could not be read.");
}
