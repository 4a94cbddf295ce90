/*
 * Reads calendars and event occurrences from the ".ics" files of one folder with libical. Each
 * file is checked, loaded and parsed, with a second attempt on repaired text when the first gives
 * no calendar. `calendars` describes each file, including the unreadable ones with their problem,
 * while `events` expands repeating events and drops occurrences that a changed instance replaces.
 * No parsed data is kept between calls, so each call sees the folder as it is then. The two calls
 * are linked by the ID made from a file's path.
 */
#include "Platform/Calendar/IcsCalendarSource.hpp"

#include "KestrovaneColor/ColorParser.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Files/SaveFailure.hpp"
#include "Platform/Calendar/CalendarFallbackColor.hpp"
#include "Platform/Calendar/IcalEventFields.hpp"
#include "Platform/Calendar/IcsCalendarFolder.hpp"
#include "Platform/Calendar/IcsTextRepair.hpp"

#include <libical/ical.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;
using Time = CalendarEventWorking::Time;

constexpr std::string_view onThisComputer = "On This Computer";

// Freeing a root component frees the components inside it too, so only the root is held by an
// owning pointer.
struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using OwnedComponent = std::unique_ptr<icalcomponent, ComponentDeleter>;

std::string quotedName(const fs::path& path) {
    return "“" + path.filename().string() + "”";
}

// The file's text, or the sentence saying why it could not be had.
struct FileReading {
    std::optional<std::string> text;
    // Empty when `text` is set.
    std::string problem;
};

// Loads a whole file after checking its type and then its size, so a file over the limit is
// refused before memory is set aside for it. Failures come back as a sentence for the user, not as
// an exception.
FileReading fileText(const fs::path& path) {
    const auto unread = [&path](const std::string& why) {
        // `why` completes the sentence, so it starts in lower case and brings its own full stop.
        return FileReading{std::nullopt, quotedName(path) + " could not be read: " + why};
    };
    std::error_code error;
    const auto status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) {
        return unread(error ? withFirstLetter(error.message(), false) + "." : "it is not a regular file.");
    }
    const auto size = fs::file_size(path, error);
    if (error) {
        return unread(withFirstLetter(error.message(), false) + ".");
    }
    if (size > IcsCalendarSource::maximumFileBytes) {
        constexpr double mebibyte = 1024.0 * 1024.0;
        return unread(fmt::format("it is {:.1f} MiB, more than the {:.0f} MiB a calendar file may hold. Split it "
                                  "into smaller files, or remove old events from it.",
                                  static_cast<double>(size) / mebibyte,
                                  static_cast<double>(IcsCalendarSource::maximumFileBytes) / mebibyte));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return unread(withFirstLetter(std::strerror(errno), false) + ".");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    // Exactly the measured number of bytes is requested, so a file that shrank in the meantime
    // fails here. An empty file passes with empty text and is left for the parser to judge.
    if (!file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return unread("it ended before its size said it would.");
    }
    return {std::move(text), {}};
}

// The file's calendar; a file holding several calendars is read as its first. Null
// when nothing of it could be read.
struct ParsedCalendar {
    // Owns the tree that `calendar` points into, so the two must be kept together. Moving the
    // struct is fine, since the components themselves stay where they are.
    OwnedComponent root;
    icalcomponent* calendar = nullptr;
    // Why the file was not read in full, as the user reads it.
    std::optional<std::string> problem;
};

// The parser returns either the calendar itself or a component that wraps it, and in the second
// case the first calendar inside is taken. `calendar` stays null when there is neither.
ParsedCalendar parsedText(const std::string& text) {
    ParsedCalendar parsed{
        .root = OwnedComponent(icalparser_parse_string(text.c_str())), .calendar = nullptr, .problem = std::nullopt};
    if (parsed.root) {
        parsed.calendar = icalcomponent_isa(parsed.root.get()) == ICAL_VCALENDAR_COMPONENT
                              ? parsed.root.get()
                              : icalcomponent_get_first_component(parsed.root.get(), ICAL_VCALENDAR_COMPONENT);
    }
    return parsed;
}

// A file whose calendar does not parse is read again without its unclosed parts,
// so the events that are whole still show.
ParsedCalendar parsedCalendar(const fs::path& path) {
    const auto reading = fileText(path);
    if (!reading.text) {
        return {.root = nullptr, .calendar = nullptr, .problem = reading.problem};
    }
    const auto& text = *reading.text;
    // Text that gives a calendar at the first attempt is returned with no problem noted; repair is
    // only for text that gave none.
    if (auto parsed = parsedText(text); parsed.calendar) {
        return parsed;
    }
    const auto repair = IcsTextRepair::of(text);
    // Parsing unchanged text again would only fail the same way, so the second attempt is made
    // only if the repair altered something.
    auto parsed = repair.changedAnything() ? parsedText(repair.text) : ParsedCalendar{};
    if (!parsed.calendar) {
        // From here on `problem` is set on each path, even when the repaired text parsed, so the
        // user learns that the file was not read in full. One dropped event reads "an event has",
        // three read "3 events have".
        parsed.problem = quotedName(path) + " could not be read: it is not an iCalendar file.";
    } else if (repair.droppedEvents > 0) {
        parsed.problem = quotedName(path) + " could not be read in full: " +
                         (repair.droppedEvents == 1 ? std::string("an event has")
                                                    : std::to_string(repair.droppedEvents) + " events have") +
                         " no END:VEVENT; the other events show.";
    } else {
        parsed.problem = quotedName(path) + " could not be read in full: part of it is not closed; its events show.";
    }
    return parsed;
}

// Finds the first property by its written name, which works for extension names such as
// X-WR-CALNAME as well as for standard ones. The comparison is case-sensitive.
std::optional<std::string> propertyText(icalcomponent* component, std::string_view name) {
    for (auto* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); property;
         property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        const char* propertyName = icalproperty_get_property_name(property);
        const char* value = icalproperty_get_value_as_string(property);
        if (propertyName && value && name == propertyName) {
            // libical hands out both strings from temporary memory that it reuses, so the value is
            // copied before the walk goes on.
            return std::string(value);
        }
    }
    return std::nullopt;
}

// `events` finds a calendar's file by comparing this ID, so it must be built the same way in both
// calls. A renamed file counts as a different calendar.
std::string calendarID(const fs::path& file) {
    return fileURL(file.string());
}

CalendarInfo infoOf(const fs::path& file, const ParsedCalendar& parsed) {
    // A file that could not be parsed is still listed, under its file name, so that its problem
    // has a place to show.
    if (!parsed.calendar) {
        return CalendarInfo{.id = calendarID(file),
                            .title = file.stem().string(),
                            .sourceTitle = std::string(onThisComputer),
                            .color = calendarFallbackColor,
                            .readProblem = parsed.problem};
    }
    auto* calendar = parsed.calendar;
    const auto written = propertyText(calendar, "COLOR");
    const auto apple = propertyText(calendar, "X-APPLE-CALENDAR-COLOR");
    auto color = written ? ColorParser::parse(*written) : std::nullopt;
    // The Apple property is consulted only when COLOR is missing or cannot be parsed.
    if (!color && apple) {
        color = ColorParser::parse(*apple);
    }
    // Without X-WR-CALNAME the file name serves as the title: "Work.ics" becomes "Work".
    return CalendarInfo{.id = calendarID(file),
                        .title = propertyText(calendar, "X-WR-CALNAME").value_or(file.stem().string()),
                        .sourceTitle = std::string(onThisComputer),
                        .color = color ? color->components : calendarFallbackColor,
                        .readProblem = parsed.problem};
}

// Times past what Time holds (about 292 years either side of 1970) stop a second
// inside its ends, so an event written to end in a far year still reads as lasting
// and an all-day event's last second can still be taken off.
Time timeAt(std::time_t seconds) {
    // With a clock that counts nanoseconds in 64 bits, the maximum is 9,223,372,036 whole seconds
    // and the limit 9,223,372,035. Clamping comes before the conversion to `Time`, which would
    // otherwise overflow.
    constexpr auto limit = std::chrono::duration_cast<std::chrono::seconds>(Time::duration::max()).count() - 1;
    return Time(std::chrono::seconds(std::clamp<std::time_t>(seconds, -limit, limit)));
}

// A time libical read as UTC that is really a wall time here (a date or a time
// without zone): the same wall time in the local zone.
Time asLocalWallTime(std::time_t readAsUTC) {
    // The value is split into clock fields as UTC and put together again as local time. For
    // example, 32,400 is 09:00 UTC on 1 January 1970; where local time is two hours ahead of UTC,
    // the result is 25,200, which is 09:00 there.
    std::tm wall{};
    gmtime_r(&readAsUTC, &wall);
    // Lets `mktime` decide whether daylight saving applies on that date.
    wall.tm_isdst = -1;
    return timeAt(std::mktime(&wall));
}

// The single place where libical's seconds become a `Time`; `wallTime` has to come from the
// event's written start.
Time instantOf(std::time_t seconds, bool wallTime) {
    return wallTime ? asLocalWallTime(seconds) : timeAt(seconds);
}

// The 0 asks for a time with a clock part rather than a bare date.
icaltimetype utcTime(Time time) {
    return icaltime_from_timet_with_zone(std::chrono::system_clock::to_time_t(time), 0,
                                         icaltimezone_get_utc_timezone());
}

// The start, as libical counts it, of each occurrence a moved instance replaces, per UID.
std::map<std::string, std::set<std::time_t>> movedOccurrences(icalcomponent* calendar) {
    std::map<std::string, std::set<std::time_t>> moved;
    for (auto* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        auto* property = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        // Without a recurrence ID the event replaces nothing, and without a UID it cannot be
        // matched to its series.
        if (!property || !icalcomponent_get_uid(event)) {
            continue;
        }
        const auto original = icalproperty_get_datetime_with_component(property, event);
        // These seconds are later compared with the start of each span for an exact match. A time
        // without zone is counted as UTC, as libical counts the spans; any other reading would
        // miss the match and show both the old and the new occurrence.
        moved[icalcomponent_get_uid(event)].insert(
            icaltime_as_timet_with_zone(original, original.zone ? original.zone : icaltimezone_get_utc_timezone()));
    }
    return moved;
}

struct ExpansionContext {
    std::vector<icaltime_span> spans;
};

// Copies the span, because the pointer is only good during the callback. `context` must be the
// `ExpansionContext` handed to the expansion.
void collectSpan(icalcomponent*, icaltime_span* span, void* context) {
    static_cast<ExpansionContext*>(context)->spans.push_back(*span);
}

} // namespace

IcsCalendarSource::IcsCalendarSource(fs::path folder) : folder_(std::move(folder)) {}

// Looks only for files and does not parse them, so a folder holding nothing but unreadable files
// still counts as available.
bool IcsCalendarSource::isAvailable() {
    return !IcsCalendarFolder::calendarFiles(folder_).empty();
}

std::vector<CalendarInfo> IcsCalendarSource::calendars() {
    std::vector<CalendarInfo> calendars;
    for (const auto& file : IcsCalendarFolder::calendarFiles(folder_)) {
        calendars.push_back(infoOf(file, parsedCalendar(file)));
    }
    return calendars;
}

// Walks the files in the folder rather than the list passed in, so a calendar whose file has gone
// adds nothing. The results are grouped by file and are not sorted by date.
std::vector<CalendarSourceEvent> IcsCalendarSource::events(Time from, Time to,
                                                           const std::vector<CalendarInfo>& calendars) {
    std::vector<CalendarSourceEvent> found;
    for (const auto& file : IcsCalendarFolder::calendarFiles(folder_)) {
        const auto id = calendarID(file);
        const auto wanted = std::find_if(calendars.begin(), calendars.end(),
                                         [&](const CalendarInfo& calendar) { return calendar.id == id; });
        if (wanted == calendars.end()) {
            continue;
        }
        const auto parsed = parsedCalendar(file);
        // An unreadable file is passed over here; its problem reaches the user through
        // `calendars`.
        if (!parsed.calendar) {
            continue;
        }
        // This walks the calendar's events with the position libical keeps inside the calendar, so
        // it must finish before the loop below starts its own walk.
        const auto moved = movedOccurrences(parsed.calendar);
        // A day either way covers wall times in any zone; the exact range is applied below.
        const auto rangeStart = utcTime(from - std::chrono::hours(26));
        // With `to` at 17 May 00:00 UTC, occurrences are expanded up to 18 May 02:00 UTC.
        const auto rangeEnd = utcTime(to + std::chrono::hours(26));
        for (auto* event = icalcomponent_get_first_component(parsed.calendar, ICAL_VEVENT_COMPONENT); event;
             event = icalcomponent_get_next_component(parsed.calendar, ICAL_VEVENT_COMPONENT)) {
            const char* uid = icalcomponent_get_uid(event);
            const auto start = icalcomponent_get_dtstart(event);
            if (!uid || icaltime_is_null_time(start)) {
                continue;
            }
            // Marks an event that stands in for one occurrence of a series, as opposed to the
            // series itself.
            const bool isMoved = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
            const auto movedHere = moved.find(uid);
            ExpansionContext context;
            // The spans are gathered first and examined afterwards, so the callback stays a plain
            // copy.
            icalcomponent_foreach_recurrence(event, rangeStart, rangeEnd, collectSpan, &context);
            for (const auto& span : context.spans) {
                // If a series has an occurrence at 09:00 that was moved to 11:00, the series skips
                // 09:00 and the replacement supplies 11:00. The `isMoved` test protects a
                // replacement that changed only its title: it still starts at 09:00 and would
                // otherwise be dropped as well.
                if (!isMoved && movedHere != moved.end() && movedHere->second.contains(span.start)) {
                    continue;
                }
                const bool wallTime = IcalEventFields::isWallTime(start);
                // An event written to end before it starts ends as it starts.
                CalendarSourceEvent occurrence{.itemID = id + "#" + uid,
                                               .startDate = instantOf(span.start, wallTime),
                                               .endDate = instantOf(std::max(span.start, span.end), wallTime),
                                               .isAllDay = start.is_date == 1,
                                               .calendarTitle = wanted->title};
                // An event from 10 May to 13 May lasts 259,200 seconds, or 3 days, and so ends at
                // 12 May 23:59:59. A duration under one day is raised to 1.
                if (occurrence.isAllDay) {
                    // An all-day event ends on the last second of its last day (a day when it declares none).
                    const auto days = std::max(1, icaldurationtype_as_int(icalcomponent_get_duration(event)) / 86'400);
                    // The days are added before the change to local time. The end therefore falls
                    // on a local midnight even when the clocks change in between and a day lasts
                    // 23 or 25 hours.
                    occurrence.endDate =
                        instantOf(span.start + static_cast<std::time_t>(days) * 86'400, true) - std::chrono::seconds(1);
                }
                // An occurrence that only touches an edge of the range is kept.
                if (occurrence.startDate > to || occurrence.endDate < from) {
                    continue;
                }
                // The text fields are read only once the occurrence is known to be in range, which
                // spares that work for the ones the widened range let in.
                IcalEventFields::read(event, occurrence);
                found.push_back(std::move(occurrence));
            }
        }
    }
    return found;
}

} // namespace kestrovane
