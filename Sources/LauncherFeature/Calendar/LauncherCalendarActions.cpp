/*
 * Builds the palette's actions for calendar events and for the schedule command. The action
 * builders return nullopt for a command that isn't theirs, which differs from an empty list.
 * isCalendarCommand is the gate for events, and joinsMeeting decides whether the default action
 * joins or opens the calendar; when it joins, contextualActions offers the calendar separately.
 * Copied event text comes from eventDetails.
 */
#include "LauncherFeature/Calendar/LauncherCalendarActions.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <algorithm>
#include <iterator>

namespace kestrovane::LauncherCalendarActions {
namespace {

// Shared by all the builders below; `iconPath` and `startsNewSection` keep their defaults. In
// contextualActions the copying actions pass false for `dismisses` and those opening a URL pass
// true.
LauncherAction action(std::string id, std::string title, std::string subtitle, std::string systemImage,
                      std::optional<LauncherKeyboardShortcut> shortcut, CommandAction commandAction, bool dismisses) {
    return {.id = std::move(id),
            .title = std::move(title),
            .subtitle = std::move(subtitle),
            .systemImage = std::move(systemImage),
            .shortcut = std::move(shortcut),
            .commandAction = std::move(commandAction),
            .dismissesLauncher = dismisses};
}

// An address of plain "local@domain" shape: one "@", nothing that could end the
// address or start a header inside a mailto link.
bool isPlainAddress(const std::string& address) {
    // Both sides of the "@" must hold text, so one at the very start or end is refused.
    const auto at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, a UTF-8 byte of 0x80 or more is negative and would pass the `<=
        // 0x20` test, refusing every non-ASCII address; the cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f || std::string_view("?&#,;<>\"").find(c) != std::string_view::npos;
    });
}

// Keeps order and duplicates and silently drops what isn't plain, so the result can be empty.
std::vector<std::string> mailableAddresses(const std::vector<std::string>& attendees) {
    std::vector<std::string> addresses;
    std::copy_if(attendees.begin(), attendees.end(), std::back_inserter(addresses), isPlainAddress);
    return addresses;
}

std::string mailtoURL(const std::vector<std::string>& addresses) {
    std::string url = "mailto:";
    for (std::size_t index = 0; index < addresses.size(); ++index) {
        const auto& address = addresses[index];
        // Relies on isPlainAddress having passed: the "@" is found and is the only one. Each side
        // is encoded on its own so that the "@" between them and the commas between addresses stay
        // literal.
        const auto at = address.find('@');
        url += std::string(index > 0 ? "," : "") + percentEncoded(address.substr(0, at)) + "@" +
               percentEncoded(address.substr(at + 1));
    }
    return url;
}

} // namespace

bool isCalendarCommand(const LauncherCommand& command) {
    const auto category = command.identity().category;
    // Suggestions can be of other kinds, so one counts as an event only when its calendar metadata
    // has a start date.
    return category == CommandCategory::calendarEvents ||
           (category == CommandCategory::suggestions && command.calendar() && command.calendar()->startDate);
}

bool joinsMeeting(const LauncherCommand& command) {
    if (!isCalendarCommand(command)) {
        return false;
    }
    // Yields null when the command's action isn't a URL launch, and such an event has no meeting
    // to join.
    const auto* launch = std::get_if<URLLaunch>(&command.execution().action.value);
    const auto url = launch ? URL::parsed(launch->url) : std::nullopt;
    return url && text::lowercased(url->scheme()) != "ical";
}

std::optional<Actions> defaultAction(const LauncherCommand& command) {
    if (!isCalendarCommand(command)) {
        return std::nullopt;
    }
    const bool meeting = joinsMeeting(command);
    // Return runs the command's own action and keeps its dismissal setting; only the title and
    // symbol depend on whether there is a meeting.
    return Actions{action("default:calendar", meeting ? "Join Meeting" : "Open in Calendar",
                          command.presentation().title, meeting ? "video.fill" : "calendar",
                          LauncherKeyboardShortcut("Return"), command.execution().action,
                          command.execution().dismissesLauncher)};
}

std::optional<Actions> scheduleDefaultAction(const LauncherCommand& command) {
    // Tests the action rather than the category, so isCalendarCommand plays no part here.
    if (!command.execution().action.is<CommandAction::OpenSchedule>()) {
        return std::nullopt;
    }
    // Passes a fixed false for dismissal, unlike defaultAction, which follows the command.
    return Actions{action("default:open-schedule", "Open My Schedule", command.presentation().subtitle, "calendar",
                          LauncherKeyboardShortcut("Return"), command.execution().action, false)};
}

std::optional<Actions> contextualActions(const LauncherCommand& command,
                                         const std::function<std::optional<std::string>()>& preferredCalendarApp) {
    if (!isCalendarCommand(command)) {
        return std::nullopt;
    }
    // Empty metadata stands in for missing metadata, so the optional actions below drop out
    // without further checks.
    const auto calendar = command.calendar().value_or(LauncherCommandCalendarMetadata{});
    const auto& title = command.presentation().title;
    Actions actions;
    // Without a meeting the default action is already "Open in Calendar", so this one would repeat
    // it. The preferred app is looked up only in this branch.
    if (joinsMeeting(command)) {
        actions.push_back(action("calendar:open-in-calendar", "Open in Calendar",
                                 calendar.calendarTitle.value_or("Calendar"), "calendar", std::nullopt,
                                 URLLaunch{"ical://", preferredCalendarApp()}, true));
    }
    actions.push_back(action("calendar:copy-details", "Copy Event Details", title, "doc.on.doc",
                             LauncherKeyboardShortcut("Shift Cmd C"),
                             CommandAction::CopyToClipboard{eventDetails(command)}, false));
    actions.push_back(action("calendar:copy-title", "Copy Event Title", title, "textformat",
                             LauncherKeyboardShortcut("Option Cmd C"), CommandAction::CopyToClipboard{title}, false));
    if (calendar.meetingURL && !calendar.meetingURL->empty()) {
        actions.push_back(action("calendar:copy-meeting-link", "Copy Meeting Link", *calendar.meetingURL, "link",
                                 std::nullopt, CommandAction::CopyToClipboard{*calendar.meetingURL}, false));
    }
    // The subtitle counts usable addresses, not attendees: three attendees with one malformed
    // address show "2 attendees". With none usable the action is left out, which avoids a bare
    // "mailto:".
    if (const auto addresses = mailableAddresses(calendar.attendeeEmails); !addresses.empty()) {
        actions.push_back(action("calendar:email-attendees", "Email Attendees",
                                 std::to_string(addresses.size()) + " attendees", "envelope", std::nullopt,
                                 URLLaunch{mailtoURL(addresses), std::nullopt}, true));
    }
    return actions;
}

// Gives one line each to title, time, location, link and attendees, leaving out those the event
// lacks.
std::string eventDetails(const LauncherCommand& command) {
    std::vector<std::string> lines = {command.presentation().title};
    const auto calendar = command.calendar().value_or(LauncherCommandCalendarMetadata{});
    // Needs both ends of the event; with only a start date there is no time line. The end is
    // written as a time alone.
    if (calendar.startDate && calendar.endDate) {
        const auto local = LocalCalendar::currentForUser();
        lines.push_back(local.mediumDateShortTime(*calendar.startDate) + " - " + local.shortTime(*calendar.endDate));
    }
    // A location of nothing but spaces is dropped as well.
    if (const auto location = nonEmptyTrimmed(calendar.location.value_or(""))) {
        lines.push_back(*location);
    }
    if (calendar.meetingURL && !calendar.meetingURL->empty()) {
        lines.push_back(*calendar.meetingURL);
    }
    // Lists the attendees unfiltered, so an entry that the email action skips still appears here.
    if (!calendar.attendeeEmails.empty()) {
        lines.push_back("Attendees: " + text::joined(calendar.attendeeEmails, ", "));
    }
    // Of the lines above only the title can be empty; removing it keeps the text from starting
    // with a blank line.
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    return text::joined(lines, "\n");
}

} // namespace kestrovane::LauncherCalendarActions
