/*
 * Turns calendar preferences, access status and calendar descriptors into the texts, options and
 * groups the Calendar pane shows. The functions keep no state and work from their arguments and
 * the constants in the header. The grouping and problem texts take the same list of calendars, but
 * grouping sorts its own copies while the problems follow the order given.
 */
#include "SettingsFeature/Controls/CalendarPaneRules.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace kestrovane {

std::string CalendarPaneRules::visibilityTitle(std::int64_t minutes) {
    // Zero is worded apart because it means no lead time: 0 gives "At start" and 15 gives "15
    // minutes".
    return minutes == 0 ? std::string("At start") : fmt::format("{} minutes", minutes);
}

std::vector<SettingsControlRules::DropdownOption> CalendarPaneRules::visibilityOptions() {
    std::vector<SettingsControlRules::DropdownOption> options;
    for (const auto minutes : visibilityMinutes) {
        // The value is the plain number as text, so 5 becomes value "5" with title "5 minutes". A
        // stored period must be written the same way to match an option.
        options.push_back({.value = std::to_string(minutes), .title = visibilityTitle(minutes)});
    }
    return options;
}

bool CalendarPaneRules::isInactive(const CalendarPreferences& preferences, SettingsCalendarAccessStatus status) {
    // Access that is merely partial counts as inactive too, since nothing but connected passes.
    return !preferences.isEnabled || status != SettingsCalendarAccessStatus::connected;
}

CalendarPaneRules::AccessRow CalendarPaneRules::accessRow(SettingsCalendarAccessStatus status,
                                                          const std::string& calendarFolder) {
    // There is no default case, so a compiler can warn when a new status is left out. The
    // unavailable status breaks out to the return below, which needs the folder for its message.
    switch (status) {
    case SettingsCalendarAccessStatus::connected:
        return {"Kestrovane can read your events for today's launcher results.", AccessControl::connectedLabel};
    case SettingsCalendarAccessStatus::notDetermined:
        return {"Grant access to show today's calendar events.", AccessControl::grantAccessButton};
    case SettingsCalendarAccessStatus::denied:
        return {"Calendar access is denied in your desktop's Settings.", AccessControl::openSettingsButton};
    case SettingsCalendarAccessStatus::restricted:
        return {"Calendar access is restricted on this computer.", AccessControl::openSettingsButton};
    case SettingsCalendarAccessStatus::partial:
        return {"Kestrovane needs full read access to show events.", AccessControl::openSettingsButton};
    case SettingsCalendarAccessStatus::unavailable:
        break;
    }
    // Evolution Data Server is looked for as the launcher starts; the folder is read
    // each time the calendars load.
    return {fmt::format("Calendar access is unavailable. No calendar service answered: start Evolution Data Server "
                        "and restart Kestrovane, or add .ics files to {}.",
                        calendarFolder),
            AccessControl::unavailableText};
}

std::string_view CalendarPaneRules::name(AccessControl control) {
    // These names mirror the enumerators' spelling. Renaming an enumerator does not change the
    // text returned here, so the two must be kept in step by hand.
    switch (control) {
    case AccessControl::connectedLabel:
        return "connectedLabel";
    case AccessControl::grantAccessButton:
        return "grantAccessButton";
    case AccessControl::openSettingsButton:
        return "openSettingsButton";
    case AccessControl::unavailableText:
        break;
    }
    return "unavailableText";
}

std::vector<CalendarPaneRules::CalendarGroup>
CalendarPaneRules::calendarGroups(const std::vector<SettingsCalendarDescriptor>& calendars) {
    std::vector<CalendarGroup> groups;
    for (const auto& calendar : calendars) {
        // Source titles are matched exactly, before any locale-aware comparison, so "Work" and
        // "work" form two groups.
        auto group = std::find_if(groups.begin(), groups.end(), [&calendar](const CalendarGroup& each) {
            return each.source == calendar.sourceTitle;
        });
        if (group == groups.end()) {
            // Insertion can reallocate the vector and invalidate iterators, so the one it returns
            // replaces the old one before the calendar is added. Calendars from sources B, A, B
            // first give B with two entries and A with one.
            group = groups.insert(groups.end(), CalendarGroup{.source = calendar.sourceTitle, .calendars = {}});
        }
        group->calendars.push_back(calendar);
    }
    for (auto& group : groups) {
        std::stable_sort(group.calendars.begin(), group.calendars.end(), [](const auto& lhs, const auto& rhs) {
            return text::localizedStandardCompare(lhs.title, rhs.title) < 0;
        });
    }
    // Groups are sorted after they are complete, since moving them earlier would upset the search
    // above. The B, A of the example becomes A, B here.
    std::stable_sort(groups.begin(), groups.end(), [](const CalendarGroup& lhs, const CalendarGroup& rhs) {
        return text::localizedStandardCompare(lhs.source, rhs.source) < 0;
    });
    return groups;
}

std::string CalendarPaneRules::readProblems(const std::vector<SettingsCalendarDescriptor>& calendars) {
    std::string lines;
    for (const auto& calendar : calendars) {
        if (calendar.readProblem) {
            // The line break goes before each problem after the first, so the text has no trailing
            // break: two problems "x" and "y" give "x", a break, then "y".
            lines += (lines.empty() ? "" : "\n") + *calendar.readProblem;
        }
    }
    return lines;
}

} // namespace kestrovane
