/*
 * Carries calendar reads between two processes as one compact JSON object each way. The asking
 * side uses `encodedRequest` and then the decoder for the kind of read; the reader's side uses
 * `decodedRequest` and then `answer`, which makes the matching call on the source. Encoders and
 * decoders work in pairs that must agree on member names, units and order, so a change to one
 * needs the same change in the other. Decoders throw on input that does not fit, and the callers
 * turn that into a failed read.
 */
#include "Platform/Calendar/CalendarReaderProtocol.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <utility>

namespace kestrovane {
namespace {

using nlohmann::json;
using Time = CalendarEventWorking::Time;

// Both directions use these tables, so each name is spelled once. A new enumerator needs a row
// here: without it `nameOf` yields an empty name, which `valueNamed` refuses on the other side.
constexpr std::array<std::pair<CalendarReaderRequest::Read, std::string_view>, 3> readNames{{
    {CalendarReaderRequest::Read::availability, "availability"},
    {CalendarReaderRequest::Read::calendars, "calendars"},
    {CalendarReaderRequest::Read::events, "events"},
}};
constexpr std::array<std::pair<CalendarStore::Kind, std::string_view>, 2> storeKindNames{{
    {CalendarStore::Kind::evolutionDataServer, "evolutionDataServer"},
    {CalendarStore::Kind::icsFolder, "icsFolder"},
}};

template <typename Value, std::size_t count>
std::string_view nameOf(const std::array<std::pair<Value, std::string_view>, count>& names, Value value) {
    for (const auto& [candidate, name] : names) {
        if (candidate == value) {
            return name;
        }
    }
    return {};
}

// The match is exact, case included: "events" is found, "Events" throws.
template <typename Value, std::size_t count>
Value valueNamed(const std::array<std::pair<Value, std::string_view>, count>& names, const json& object,
                 std::string_view key) {
    const auto name = decoding::string(decoding::requiredMember(object, key), key);
    for (const auto& [value, candidate] : names) {
        if (candidate == name) {
            return value;
        }
    }
    throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "\"" + name + "\" is no known " + std::string(key));
}

// Signed and counted from the clock's epoch: one second after it is 1000000000, one second before
// it is -1000000000.
std::int64_t nanosecondsSince1970(Time time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// Undoes `nanosecondsSince1970`. If the clock's tick is coarser than a nanosecond, the cast drops
// the rest: with microseconds, 1999 becomes 1. Times written by the encoder are whole ticks and
// come back unchanged.
Time timeMember(const json& object, std::string_view key) {
    const std::chrono::nanoseconds since(decoding::int64(decoding::requiredMember(object, key), key));
    return Time(std::chrono::duration_cast<Time::duration>(since));
}

// The result refers into `object`, which must outlive its use.
const json& arrayMember(const json& object, std::string_view key) {
    const auto& member = decoding::requiredMember(object, key);
    if (!member.is_array()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "\"" + std::string(key) + "\" is not a list.");
    }
    return member;
}

// An absent value leaves the member out and does not write null. An empty text is still a value
// and is written.
void setOptional(json& object, const char* key, const std::optional<std::string>& value) {
    if (value) {
        object[key] = *value;
    }
}

json encodedCalendar(const CalendarInfo& calendar) {
    const auto& color = calendar.color;
    // The colour goes by position, red, green, blue, alpha, and `decodedCalendar` reads it back by
    // index. Half grey at full opacity becomes [0.5, 0.5, 0.5, 1.0].
    json object = {{"id", calendar.id},
                   {"title", calendar.title},
                   {"sourceTitle", calendar.sourceTitle},
                   {"color", json::array({color.red, color.green, color.blue, color.alpha})}};
    setOptional(object, "readProblem", calendar.readProblem);
    return object;
}

CalendarInfo decodedCalendar(const json& object) {
    const auto& color = arrayMember(object, "color");
    // Checked before the indexing below, since reading past the end of a constant JSON array is
    // undefined.
    if (color.size() != 4) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "\"color\" does not hold four components.");
    }
    return {.id = decoding::string(decoding::requiredMember(object, "id"), "id"),
            .title = decoding::string(decoding::requiredMember(object, "title"), "title"),
            .sourceTitle = decoding::string(decoding::requiredMember(object, "sourceTitle"), "sourceTitle"),
            .color = {.red = decoding::number(color[0], "color"),
                      .green = decoding::number(color[1], "color"),
                      .blue = decoding::number(color[2], "color"),
                      .alpha = decoding::number(color[3], "color")},
            .readProblem = decoding::optionalString(object, "readProblem")};
}

json encodedCalendars(const std::vector<CalendarInfo>& calendars) {
    // Starts as an array and not as a default value, which would be null: an empty list must be
    // written as [], or `arrayMember` would refuse it.
    auto list = json::array();
    for (const auto& calendar : calendars) {
        list.push_back(encodedCalendar(calendar));
    }
    return list;
}

std::vector<CalendarInfo> decodedCalendarList(const json& object) {
    std::vector<CalendarInfo> calendars;
    for (const auto& calendar : arrayMember(object, "calendars")) {
        // One calendar that cannot be decoded throws and gives up the whole list; no partial list
        // is returned.
        calendars.push_back(decodedCalendar(calendar));
    }
    return calendars;
}

json encodedEvent(const CalendarSourceEvent& event) {
    // These members are required by `decodedEvent`, so they are written even when empty; no
    // attendees become []. The four optional texts follow only when present.
    json object{{"itemID", event.itemID},
                {"start", nanosecondsSince1970(event.startDate)},
                {"end", nanosecondsSince1970(event.endDate)},
                {"isAllDay", event.isAllDay},
                {"calendarTitle", event.calendarTitle},
                {"attendeeURLs", event.attendeeURLs}};
    setOptional(object, "title", event.title);
    setOptional(object, "url", event.url);
    setOptional(object, "location", event.location);
    setOptional(object, "notes", event.notes);
    return object;
}

CalendarSourceEvent decodedEvent(const json& object) {
    std::vector<std::string> attendees;
    for (const auto& attendee : arrayMember(object, "attendeeURLs")) {
        // Each entry has to be a string; one of another type fails the event.
        attendees.push_back(decoding::string(attendee, "attendeeURLs"));
    }
    return {.itemID = decoding::string(decoding::requiredMember(object, "itemID"), "itemID"),
            .title = decoding::optionalString(object, "title"),
            .startDate = timeMember(object, "start"),
            .endDate = timeMember(object, "end"),
            .isAllDay = decoding::boolean(decoding::requiredMember(object, "isAllDay"), "isAllDay"),
            .url = decoding::optionalString(object, "url"),
            .location = decoding::optionalString(object, "location"),
            .notes = decoding::optionalString(object, "notes"),
            .calendarTitle = decoding::string(decoding::requiredMember(object, "calendarTitle"), "calendarTitle"),
            .attendeeURLs = std::move(attendees)};
}

json parsedObject(std::string_view text) {
    // Text that is no JSON at all throws the library's own error here. The check below is for
    // valid JSON of another shape, such as [] or true.
    auto object = json::parse(text);
    if (!object.is_object()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "Expected one JSON object.");
    }
    return object;
}

} // namespace

std::string CalendarReaderProtocol::encodedRequest(const CalendarReaderRequest& request) {
    json object{{"read", nameOf(readNames, request.read)},
                {"store", nameOf(storeKindNames, request.store.kind)},
                {"icsFolder", request.store.icsFolder.string()}};
    // Only a read of events has a time span and calendars. `decodedRequest` tests the same
    // condition, so the two must change together.
    if (request.read == CalendarReaderRequest::Read::events) {
        object["from"] = nanosecondsSince1970(request.from);
        object["to"] = nanosecondsSince1970(request.to);
        object["calendars"] = encodedCalendars(request.calendars);
    }
    return writeJson(object, JsonLayout::compact);
}

CalendarReaderRequest CalendarReaderProtocol::decodedRequest(std::string_view text) {
    const auto object = parsedObject(text);
    // The folder is required whatever the store's kind, which holds because the encoder writes it
    // for both kinds.
    CalendarReaderRequest request{
        .read = valueNamed(readNames, object, "read"),
        .store = {.kind = valueNamed(storeKindNames, object, "store"),
                  .icsFolder = decoding::string(decoding::requiredMember(object, "icsFolder"), "icsFolder")}};
    // For the other reads the span and the calendars keep the defaults of the request type, and
    // `answer` does not look at them.
    if (request.read == CalendarReaderRequest::Read::events) {
        request.from = timeMember(object, "from");
        request.to = timeMember(object, "to");
        request.calendars = decodedCalendarList(object);
    }
    return request;
}

// Makes just the one call on `source` that the request names. An exception from the source passes
// through; the reader's `main` prints its message and exits with status 1.
std::string CalendarReaderProtocol::answer(const CalendarReaderRequest& request, CalendarSource& source) {
    json object;
    switch (request.read) {
    case CalendarReaderRequest::Read::availability:
        // Each kind of read answers under a key of its own, so an answer given to the wrong
        // decoder fails on the missing member and is not misread.
        object["available"] = source.isAvailable();
        break;
    case CalendarReaderRequest::Read::calendars:
        object["calendars"] = encodedCalendars(source.calendars());
        break;
    case CalendarReaderRequest::Read::events: {
        // An array from the start, so that a span without events is answered with [] and not null.
        auto events = json::array();
        for (const auto& event : source.events(request.from, request.to, request.calendars)) {
            events.push_back(encodedEvent(event));
        }
        object["events"] = std::move(events);
        break;
    }
    }
    return writeJson(object, JsonLayout::compact);
}

bool CalendarReaderProtocol::decodedAvailability(std::string_view answer) {
    // The parsed object is a temporary that lives until the end of this statement, long enough for
    // the flag to be read out of it.
    return decoding::boolean(decoding::requiredMember(parsedObject(answer), "available"), "available");
}

std::vector<CalendarInfo> CalendarReaderProtocol::decodedCalendars(std::string_view answer) {
    return decodedCalendarList(parsedObject(answer));
}

std::vector<CalendarSourceEvent> CalendarReaderProtocol::decodedEvents(std::string_view answer) {
    // Kept in a variable because the loop walks a reference into it. Parsed inside the loop's
    // header, the object could be destroyed before the first event is read.
    const auto object = parsedObject(answer);
    std::vector<CalendarSourceEvent> events;
    for (const auto& event : arrayMember(object, "events")) {
        events.push_back(decodedEvent(event));
    }
    return events;
}

} // namespace kestrovane
