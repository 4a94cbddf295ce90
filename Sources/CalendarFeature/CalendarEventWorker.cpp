/*
 * Reads a calendar source on a serial queue and hands each result to its completion on that queue.
 * The event query narrows the calendars, loads the occurrences, filters, sorts and cuts them, and
 * only then builds snapshots, so links and attendee addresses are extracted just for events that
 * are returned. The steps are static functions that take all they need as arguments, and each
 * queued task shares ownership of the source.
 */
#include "CalendarFeature/CalendarEventWorker.hpp"

#include "CalendarFeature/CalendarMeetingURLClassifier.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Text/LinkDetector.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

using Time = CalendarEventWorking::Time;

// `now` less the window; a window past a century either way is held there so
// the arithmetic stays within the clock's range.
Time thresholdBefore(Time now, std::int64_t windowMinutes) {
    constexpr std::int64_t centuryMinutes = 100LL * 366 * 24 * 60;
    const auto minutes = std::clamp(windowMinutes, -centuryMinutes, centuryMinutes);
    // With a window of 30 the threshold is half an hour before `now`, so an event that ended 20
    // minutes ago still passes.
    return now - std::chrono::minutes(minutes);
}

// The line break keeps the end of the location from running into the start of the notes and
// forming a false link.
std::string linkText(const CalendarSourceEvent& event) {
    if (event.location && event.notes) {
        return *event.location + "\n" + *event.notes;
    }
    return event.location ? *event.location : event.notes.value_or("");
}

} // namespace

CalendarEventWorker::CalendarEventWorker(std::shared_ptr<CalendarSource> source, WorkerPool& pool)
    : source_(std::move(source)), queue_(pool) {}

void CalendarEventWorker::events(Time from, Time to, Time now, std::int64_t limit, CalendarCommandStyle style,
                                 CalendarQueryConfiguration configuration,
                                 OnceCallable<void(std::vector<CalendarEventSnapshot>)> completion) {
    // The task captures no `this`; it calls the static overload with its own share of the source.
    queue_.submit([source = source_, from, to, now, limit, style, preferences = std::move(configuration.preferences),
                   completion = std::move(completion)]() mutable {
        completion(events(*source, from, to, now, limit, style, preferences));
    });
}

void CalendarEventWorker::availableCalendars(OnceCallable<void(std::vector<CalendarInfo>)> completion) {
    queue_.submit([source = source_, completion = std::move(completion)]() mutable {
        if (!source->isAvailable()) {
            completion({});
            return;
        }
        auto calendars = source->calendars();
        // Stable, so calendars whose titles compare equal keep the order of the source.
        std::stable_sort(calendars.begin(), calendars.end(), [](const CalendarInfo& lhs, const CalendarInfo& rhs) {
            return text::localizedCaseInsensitiveCompare(lhs.title, rhs.title) < 0;
        });
        completion(std::move(calendars));
    });
}

// Asks the user nothing: the answer is whether the source is available when the task runs.
void CalendarEventWorker::requestAccessIfNeeded(OnceCallable<void(bool)> completion) {
    queue_.submit(
        [source = source_, completion = std::move(completion)]() mutable { completion(source->isAvailable()); });
}

std::vector<CalendarEventSnapshot> CalendarEventWorker::events(CalendarSource& source, Time from, Time to, Time now,
                                                               std::int64_t limit, CalendarCommandStyle style,
                                                               const CalendarPreferences& preferences) {
    auto calendars = source.calendars();
    // An empty set of ids means no restriction, not that no calendar is enabled.
    if (!preferences.enabledCalendarIDs.empty()) {
        std::erase_if(calendars, [&](const CalendarInfo& calendar) {
            return !preferences.enabledCalendarIDs.contains(calendar.id);
        });
    }
    const auto cutoff =
        style == CalendarCommandStyle::schedule ? now : thresholdBefore(now, preferences.visibilityWindowMinutes);
    auto found = source.events(from, to, calendars);
    // An event that ends exactly at the cutoff is kept.
    std::erase_if(found, [&](const CalendarSourceEvent& event) {
        return event.endDate < cutoff || !preferences.includesEvent(event.isAllDay);
    });
    // Has to come before the cut below, which would otherwise drop events regardless of how early
    // they start.
    std::stable_sort(found.begin(), found.end(), [](const CalendarSourceEvent& lhs, const CalendarSourceEvent& rhs) {
        return lhs.startDate < rhs.startDate;
    });
    // The clamp lets resize only shrink the list: a negative limit gives none, and a limit above
    // the count does not append blank events.
    found.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 0, static_cast<std::int64_t>(found.size()))));
    std::vector<CalendarEventSnapshot> snapshots;
    snapshots.reserve(found.size());
    for (const auto& event : found) {
        snapshots.push_back(snapshot(event));
    }
    return snapshots;
}

CalendarEventSnapshot CalendarEventWorker::snapshot(const CalendarSourceEvent& event) {
    // The start goes into the id to tell apart occurrences that share an item id.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(event.startDate.time_since_epoch()).count();
    const auto meeting = meetingURL(event);
    // A title of white space counts as missing; any other title is kept untrimmed.
    const bool hasTitle = event.title && !text::trimmed(*event.title).empty();
    return CalendarEventSnapshot{.id = "calendar:" + event.itemID + ":" + std::to_string(seconds),
                                 .title = hasTitle ? *event.title : "Calendar Event",
                                 .startDate = event.startDate,
                                 .endDate = event.endDate,
                                 .isAllDay = event.isAllDay,
                                 .meetingURL = meeting ? std::optional(meeting->absoluteString()) : std::nullopt,
                                 .location = event.location,
                                 .notes = event.notes,
                                 .calendarTitle = event.calendarTitle,
                                 .attendeeEmails = attendeeEmails(event)};
}

// Candidates are gathered in order of preference. An own link that does not parse is left out, and
// links in the text are still considered.
std::optional<URL> CalendarEventWorker::meetingURL(const CalendarSourceEvent& event) {
    std::vector<URL> candidates;
    if (auto own = event.url ? URL::parsed(*event.url) : std::nullopt) {
        candidates.push_back(std::move(*own));
    }
    for (auto& link : detectedLinks(linkText(event))) {
        candidates.push_back(std::move(link));
    }
    return CalendarMeetingURLClassifier::firstMeetingURL(candidates);
}

// Entries that are not mail links are skipped, so positions here need not match those in
// attendeeURLs.
std::vector<std::string> CalendarEventWorker::attendeeEmails(const CalendarSourceEvent& event) {
    std::vector<std::string> emails;
    for (const auto& written : event.attendeeURLs) {
        const auto url = URL::parsed(written);
        if (!url || text::lowercased(url->scheme()) != "mailto") {
            continue;
        }
        // Skips the seven characters of "mailto:", present because the scheme was just checked.
        // Decoding turns "%40" back into "@".
        auto address = percentDecoded(std::string_view(url->absoluteString()).substr(7));
        if (!address.empty()) {
            emails.push_back(std::move(address));
        }
    }
    return emails;
}

} // namespace kestrovane
