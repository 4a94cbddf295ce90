/*
 * Checks the text protocol between the launcher and the calendar reader without starting a
 * process. Requests are encoded and decoded again, and answers are built from an in-memory source
 * and then decoded, with the result compared to what went in. Encoded text must hold no raw line
 * break, even when titles and notes contain some. Malformed or incomplete text must make the
 * decoders throw, so that it can't pass for an empty answer.
 */
#include "Platform/Calendar/CalendarReaderProtocol.hpp"

#include "CalendarFeatureTests/CalendarTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kestrovane {
namespace {

using namespace test;

// Times the clock keeps to the nanosecond, one before 1970.
const auto preciseStart = utc(2024, 3, 19, 14) + std::chrono::nanoseconds(123'456'789);
// This is -14,182,980,000,000,001 nanoseconds from 1970. Its size is beyond 2^53, where a double
// holds even numbers only, so passing it through floating point would lose the last nanosecond.
const auto before1970 = utc(1969, 7, 20, 20, 17) - std::chrono::nanoseconds(1);

// The values are picked to break a careless encoding: letters outside ASCII, a colour part of 1/3
// that has no finite decimal form, an empty title, and a readProblem that is set on one calendar
// and absent on the others.
const std::vector<CalendarInfo> sampleCalendars = {
    {.id = "file:///home/ana/Calendars/Café ☕.ics",
     .title = "Café ☕ 日本語",
     .sourceTitle = "On This Computer",
     .color = {.red = 1.0 / 3, .green = 224.0 / 255, .blue = 0, .alpha = 0.5}},
    {.id = "work", .title = "", .sourceTitle = "ana@example.org", .color = {}},
    {.id = "file:///home/ana/Calendars/cut.ics",
     .title = "cut",
     .sourceTitle = "On This Computer",
     .color = {},
     .readProblem = "“cut.ics” could not be read in full: an event has no END:VEVENT; the other events show."},
};

// The first event needs escapes for quotes, a backslash, line breaks and a tab. The second has an
// empty title and the third none at all, a difference that must survive the trip. The third also
// starts and ends at the same instant before 1970.
const std::vector<CalendarSourceEvent> sampleEvents = {
    {.itemID = "uid-1@work",
     .title = "Réunion \"Q1\" \\ plan\n(second line) 🎉",
     .startDate = preciseStart,
     .endDate = preciseStart + std::chrono::minutes(30),
     .url = "https://meet.example.org/abc-defg-hij?x=1&y=2",
     .location = "Room 4 / Floor 2",
     .notes = "Agenda:\n\t1. \u00e9t\u00e9",
     .calendarTitle = "Café ☕ 日本語",
     .attendeeURLs = {"mailto:ana@example.org", "mailto:b%C3%A9a@example.org"}},
    {.itemID = "uid-2@home",
     .title = "",
     .startDate = utc(2024, 3, 20),
     .endDate = utc(2024, 3, 20, 23, 59, 59),
     .isAllDay = true,
     .calendarTitle = "work"},
    {.itemID = "uid-3@home", .startDate = before1970, .endDate = before1970, .calendarTitle = ""},
};

} // namespace

TEST(CalendarReaderProtocolTests, RequestsArriveAsSent) {
    // The requests cover the three kinds of read and both kinds of store. The last one leaves its
    // times at their defaults and names no calendars, which must decode as an empty list and not
    // as an error.
    const std::vector<CalendarReaderRequest> requests = {
        {.read = CalendarReaderRequest::Read::availability,
         .store = {.kind = CalendarStore::Kind::evolutionDataServer}},
        {.read = CalendarReaderRequest::Read::calendars,
         .store = {.kind = CalendarStore::Kind::icsFolder, .icsFolder = "/home/ana/.local/share/Kestrovane/Calendars"}},
        {.read = CalendarReaderRequest::Read::events,
         .store = {.kind = CalendarStore::Kind::icsFolder, .icsFolder = "/tmp/Kalender für Ana ☕"},
         .from = before1970,
         .to = preciseStart,
         .calendars = sampleCalendars},
        {.read = CalendarReaderRequest::Read::events,
         .store = {.kind = CalendarStore::Kind::evolutionDataServer},
         .calendars = {}},
    };
    for (const auto& request : requests) {
        const auto encoded = CalendarReaderProtocol::encodedRequest(request);
        EXPECT_EQ(encoded.find('\n'), std::string::npos) << encoded;
        EXPECT_EQ(CalendarReaderProtocol::decodedRequest(encoded), request) << encoded;
    }
}

TEST(CalendarReaderProtocolTests, AnswersCarryEveryFieldOfTheStore) {
    // The source stands in for a store, so that the expected answers are exactly the samples put
    // into it.
    InMemoryCalendarSource source;
    source.storedCalendars = sampleCalendars;
    source.storedEvents = sampleEvents;
    const CalendarReaderRequest base{.store = {.kind = CalendarStore::Kind::icsFolder, .icsFolder = "/calendars"}};

    auto request = base;
    request.read = CalendarReaderRequest::Read::availability;
    // Availability is true here because the source holds calendars; the end of the test empties it
    // and expects false.
    EXPECT_TRUE(CalendarReaderProtocol::decodedAvailability(CalendarReaderProtocol::answer(request, source)));
    request.read = CalendarReaderRequest::Read::calendars;
    EXPECT_EQ(CalendarReaderProtocol::decodedCalendars(CalendarReaderProtocol::answer(request, source)),
              sampleCalendars);
    // The whole request is replaced, so the store has to be taken from base again. The range runs
    // from the earliest sample to 2030 and takes in the sample events.
    request = {.read = CalendarReaderRequest::Read::events,
               .store = base.store,
               .from = before1970,
               .to = utc(2030, 1, 1),
               .calendars = {sampleCalendars[1]}};
    const auto answer = CalendarReaderProtocol::answer(request, source);
    // The sample title and notes contain line breaks, so this fails if they are written raw
    // instead of escaped.
    EXPECT_EQ(answer.find('\n'), std::string::npos) << answer;
    // Three events return although one calendar was asked for: this source is expected to hand
    // over its stored events and record the ids it was asked about, which the next check reads.
    EXPECT_EQ(CalendarReaderProtocol::decodedEvents(answer), sampleEvents);
    EXPECT_EQ(source.searchedCalendarIDs, std::vector<std::vector<std::string>>{{"work"}});

    source.storedCalendars.clear();
    request.read = CalendarReaderRequest::Read::availability;
    EXPECT_FALSE(CalendarReaderProtocol::decodedAvailability(CalendarReaderProtocol::answer(request, source)));
}

TEST(CalendarReaderProtocolTests, AnythingButAnAnswerIsRefused) {
    // The decoders return different types. Wrapping them in lambdas that drop the result gives
    // them one signature, so they fit in a single table.
    const auto availability = [](std::string_view text) { (void)CalendarReaderProtocol::decodedAvailability(text); };
    const auto calendarList = [](std::string_view text) { (void)CalendarReaderProtocol::decodedCalendars(text); };
    const auto eventList = [](std::string_view text) { (void)CalendarReaderProtocol::decodedEvents(text); };
    const auto request = [](std::string_view text) { (void)CalendarReaderProtocol::decodedRequest(text); };
    // Most texts are close to valid and wrong in one place: text after the closing brace, an
    // object where a list belongs, a start of 1.5, no attendeeURLs, three colour parts instead of
    // four, a colour part given as a string, an unknown read or store, and an events request
    // without calendars.
    const std::vector<std::pair<std::string, std::function<void(std::string_view)>>> cases = {
        {"", availability},
        {"Segmentation fault", calendarList},
        {"[]", eventList},
        {R"({"available":"yes"})", availability},
        {R"({"available":true} trailing)", availability},
        {R"({"events":{}})", eventList},
        {R"({"events":[{"itemID":"a","start":1.5,"end":2,"isAllDay":false,"calendarTitle":"","attendeeURLs":[]}]})",
         eventList},
        {R"({"events":[{"itemID":"a","start":1,"end":2,"isAllDay":false,"calendarTitle":""}]})", eventList},
        {R"({"calendars":[{"id":"a","title":"","sourceTitle":"","color":[1,0,0]}]})", calendarList},
        {R"({"calendars":[{"id":"a","title":"","sourceTitle":"","color":[1,0,0,"1"]}]})", calendarList},
        {R"({"read":"everything","store":"icsFolder","icsFolder":""})", request},
        {R"({"read":"calendars","store":"exchange","icsFolder":""})", request},
        {R"({"read":"events","store":"icsFolder","icsFolder":"","from":0,"to":1})", request},
    };
    for (const auto& [text, decode] : cases) {
        // Any exception type will do; what matters is that no decoder returns a value for these
        // texts.
        EXPECT_ANY_THROW(decode(text)) << text;
    }
}

} // namespace kestrovane
