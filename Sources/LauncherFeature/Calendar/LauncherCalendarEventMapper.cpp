/*
 * Turns a calendar event into a launcher command whose wording depends on the list it is for and
 * on the current time. `command` is the entry point: it asks the helpers above it for the
 * subtitle, accessory, keywords, day title and priority, and adds the URL to open. The helpers
 * that depend on the time take the same `now`, so they judge the event by one moment. A command's
 * relative texts hold only for that moment.
 */
#include "LauncherFeature/Calendar/LauncherCalendarEventMapper.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <algorithm>
#include <limits>

namespace kestrovane::LauncherCalendarEventMapper {
namespace {

using Collection = LauncherCalendarCollection;

// Both ends count: an event from 10:00 to 11:00 is in progress at exactly 10:00 and still at
// exactly 11:00.
bool isInProgress(const CalendarEventSnapshot& event, WallTime now) {
    return event.startDate <= now && event.endDate >= now;
}

// Carries no date, so an event that passes midnight reads "23:00 - 01:00". The same text becomes a
// search keyword.
std::string timeRange(const CalendarEventSnapshot& event, const LocalCalendar& calendar) {
    if (event.isAllDay) {
        return "All day";
    }
    return calendar.formatted(event.startDate, "HH:mm") + " - " + calendar.formatted(event.endDate, "HH:mm");
}

bool startsOnDay(const CalendarEventSnapshot& event, WallTime now, int daysAhead, const LocalCalendar& calendar) {
    // A day that cannot be computed matches nothing, and the callers then fall back to a written
    // date.
    const auto day = calendar.addingDays(now, daysAhead);
    return day && calendar.isSameDay(event.startDate, *day);
}

// Only the start is compared, so an event that began yesterday and still runs gets its date, not
// "Today".
std::string dayTitle(const CalendarEventSnapshot& event, WallTime now, const LocalCalendar& calendar) {
    if (startsOnDay(event, now, 0, calendar)) {
        return "Today";
    }
    if (startsOnDay(event, now, 1, calendar)) {
        return "Tomorrow";
    }
    return calendar.formatted(event.startDate, "EEEE, d MMM");
}

std::string subtitle(const CalendarEventSnapshot& event, Collection collection, WallTime now,
                     const LocalCalendar& calendar) {
    if (collection == Collection::schedule) {
        // A schedule row gives place and attendance, for example "10:00 - 10:30 - Room 4 - 2
        // attendees"; the calendar's title stands in when the event has no location.
        std::string text = timeRange(event, calendar) + " - " +
                           nonEmptyTrimmed(event.location.value_or("")).value_or(event.calendarTitle);
        if (const auto count = event.attendeeEmails.size(); count > 0) {
            text += " - " + std::to_string(count) + (count == 1 ? " attendee" : " attendees");
        }
        return text;
    }
    // Tested before progress, so an all-day event never reads "In progress"; `accessory` tests in
    // the opposite order and marks the same event "Now" while it runs.
    if (event.isAllDay) {
        return "All day";
    }
    if (isInProgress(event, now)) {
        return "In progress - ends " + calendar.relativeText(event.endDate, now);
    }
    return "Starts " + calendar.relativeText(event.startDate, now);
}

LauncherCommandAccessory accessory(const CalendarEventSnapshot& event, Collection collection, WallTime now,
                                   const LocalCalendar& calendar) {
    // Set before the branches so that each return below keeps the video symbol of an event with a
    // link.
    LauncherCommandAccessory accessory{.trailingSystemImage =
                                           event.meetingURL ? std::optional<std::string>("video.fill") : std::nullopt};
    // The subtitle already states the timing in this list, which leaves the accessory free for the
    // attendee count.
    if (collection == Collection::today) {
        if (!event.attendeeEmails.empty()) {
            accessory.text = std::to_string(event.attendeeEmails.size());
            accessory.systemImage = "person.2";
        }
        return accessory;
    }
    if (isInProgress(event, now)) {
        accessory.text = "Now";
        accessory.tint = CommandIconTint::green;
        return accessory;
    }
    if (event.isAllDay) {
        accessory.text = "All day";
        accessory.tint = CommandIconTint::purple;
        return accessory;
    }
    if (startsOnDay(event, now, 0, calendar)) {
        accessory.text = calendar.relativeText(event.startDate, now);
    } else if (startsOnDay(event, now, 1, calendar)) {
        accessory.text = "Tomorrow";
    } else {
        accessory.text = calendar.formatted(event.startDate, "d MMM");
    }
    // The colour follows the distance, not the day: at 23:50 an event at 00:20 reads "Tomorrow"
    // but is orange, since 1800 seconds are within the limit.
    accessory.tint =
        event.startDate - now <= std::chrono::seconds(3600) ? CommandIconTint::orange : CommandIconTint::gray;
    return accessory;
}

std::vector<std::string> keywords(const CalendarEventSnapshot& event, Collection collection,
                                  const LocalCalendar& calendar) {
    std::vector<std::string> words;
    if (collection == Collection::schedule) {
        words = {"my schedule", "schedule"};
    }
    words.insert(words.end(), {"calendar", "event", timeRange(event, calendar), event.calendarTitle});
    for (const auto& optional : {event.location, event.notes}) {
        if (optional) {
            words.push_back(*optional);
        }
    }
    std::string addresses;
    // One keyword holds the addresses, separated by spaces; the empty check keeps a space from
    // leading it.
    for (const auto& email : event.attendeeEmails) {
        addresses += addresses.empty() ? email : " " + email;
    }
    words.push_back(addresses);
    return words;
}

// Whole minutes until the start, at least 1; 0 while the event runs.
std::int64_t priority(const CalendarEventSnapshot& event, WallTime now) {
    if (isInProgress(event, now)) {
        return 0;
    }
    // The cast cuts towards zero: 150 seconds give 2, while 40 seconds give 0 and are raised to 1,
    // which keeps 0 for running events.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(event.startDate - now).count();
    return std::max<std::int64_t>(1, minutes);
}

} // namespace

LauncherCommand command(const CalendarEventSnapshot& event, LauncherCalendarCollection collection, WallTime now,
                        const LocalCalendar& calendar, const std::optional<std::string>& defaultCalendarAppBundleID,
                        const std::optional<std::string>& meetingBrowserBundleID) {
    LauncherCommandIcon icon;
    icon.systemImage = isInProgress(event, now) ? "checkmark.circle" : "calendar";
    const auto launch = event.meetingURL ? URLLaunch{*event.meetingURL, meetingBrowserBundleID}
                                         : URLLaunch{"ical://", defaultCalendarAppBundleID};
    // The metadata repeats start, end and link unformatted because `pinnedEvent` works from these
    // values, not from the texts. Only the schedule passes a day title.
    return LauncherCommand(LauncherCommandIdentity(event.id, CommandCategory::calendarEvents,
                                                   collection == Collection::schedule
                                                       ? std::optional(dayTitle(event, now, calendar))
                                                       : std::nullopt,
                                                   std::nullopt, event.id),
                           LauncherCommandPresentation{
                               .title = event.title,
                               .subtitle = subtitle(event, collection, now, calendar),
                               .icon = std::move(icon),
                               .accessory = accessory(event, collection, now, calendar),
                           },
                           LauncherCommandContent::Standard{},
                           LauncherCommandCalendarMetadata{.startDate = event.startDate,
                                                           .endDate = event.endDate,
                                                           .meetingURL = event.meetingURL,
                                                           .location = event.location,
                                                           .calendarTitle = event.calendarTitle,
                                                           .attendeeEmails = event.attendeeEmails},
                           LauncherCommandSearchMetadata(keywords(event, collection, calendar), priority(event, now)),
                           LauncherCommandExecution{CommandAction{launch}, true});
}

} // namespace kestrovane::LauncherCalendarEventMapper
