/*
 * Runs the calendar reader as a real child process and checks what CalendarReaderProcess makes of
 * its answers. The built program is compared with an IcsCalendarSource reading the same folder in
 * this process, so the two must agree value for value. Other tests point the lookup at a folder
 * without a reader, or at one holding a shell script that fails in a chosen way. LogCapture is
 * created before the reads it watches, since the tests count log lines as well as results.
 */
#include "Platform/Calendar/CalendarReaderProcess.hpp"

#include "CalendarFeatureTests/CalendarTestSupport.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "Platform/Calendar/IcsCalendarSource.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Support/LogCapture.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace kestrovane {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

// The tests pass on the parent folder rather than this path, because CalendarReaderProcess looks
// for its own fileName inside the folders it is given.
const std::filesystem::path builtReader(KESTROVANE_CALENDAR_READER);
const std::filesystem::path readerFixtures = std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "Calendars";
const CalendarStore readerFixtureStore{.kind = CalendarStore::Kind::icsFolder, .icsFolder = readerFixtures};

// The first folder does not exist, so a reader that is found proves that the search goes on to the
// next folder.
CalendarReaderProcess readerIn(const std::filesystem::path& folder, CalendarStore store = readerFixtureStore) {
    return CalendarReaderProcess(std::move(store), {"/nonexistent", folder}, liveProcessExecutor());
}

} // namespace

TEST(CalendarReaderProcessTests, TheBuiltReaderAnswersAsTheStoreItself) {
    // The zone is set before either side reads, so that times without a zone of their own cannot
    // make the two differ.
    const ScopedEnvironment zone("TZ", "UTC");
    IcsCalendarSource store(readerFixtures);
    auto reader = readerIn(builtReader.parent_path());
    const LogCapture log;

    EXPECT_TRUE(reader.isAvailable());
    const auto calendars = reader.calendars();
    // Stops the test here on a wrong count, since calendars[1] is indexed further down.
    ASSERT_EQ(calendars.size(), 2u);
    EXPECT_EQ(calendars, store.calendars());
    const auto events = reader.events(utc(2024, 3, 18), utc(2024, 4, 15), calendars);
    EXPECT_EQ(events.size(), 7u);
    EXPECT_EQ(events, store.events(utc(2024, 3, 18), utc(2024, 4, 15), calendars));
    // Asking for the second calendar alone shows that the selection reaches the child process and
    // is not widened to the whole folder.
    EXPECT_EQ(reader.events(utc(2024, 3, 18), utc(2024, 4, 15), {calendars[1]}),
              store.events(utc(2024, 3, 18), utc(2024, 4, 15), {calendars[1]}));

    // No store at all reads as the store would, quietly.
    const TemporaryDirectory empty;
    // The temporary folder exists but its Calendars subfolder is never made, so the reader itself
    // runs and finds no store.
    auto withoutStore = readerIn(builtReader.parent_path(), {.icsFolder = empty.path() / "Calendars"});
    EXPECT_FALSE(withoutStore.isAvailable());
    EXPECT_TRUE(withoutStore.calendars().empty());
    // The capture began before the first read, so this also covers the successful reads above.
    EXPECT_TRUE(log.lines("calendar").empty());
}

// Why a calendar was not read reaches the log too, once while it stays so, and again
// when it comes back after the calendar was read in full.
TEST(CalendarReaderProcessTests, WhyACalendarWasNotReadIsLoggedOnce) {
    const TemporaryDirectory folder;
    const auto huge = folder.path() / "huge20.ics";
    // The unnamed stream closes at the end of this statement, so its text is on disk before
    // resize_file changes the length.
    std::ofstream(huge) << "BEGIN:VCALENDAR\r\n";
    // Growing the file fills it with zero bytes: 20,000,000 / 1,048,576 is about 19.07, which the
    // message rounds to 19.1 MiB, above the limit of 16 MiB.
    std::filesystem::resize_file(huge, 20'000'000);
    auto reader = readerIn(builtReader.parent_path(), {.icsFolder = folder.path()});
    const LogCapture log;

    // The problem must be returned on both loads, while the log may gain a line on the first
    // alone.
    for (int load = 0; load < 2; ++load) {
        const auto calendars = reader.calendars();
        ASSERT_EQ(calendars.size(), 1u);
        EXPECT_TRUE(calendars[0].readProblem.has_value());
    }
    const std::string logged = "Calendar " + fileURL(huge.string()) +
                               ": “huge20.ics” could not be read: it is 19.1 MiB, more than the 16 MiB a calendar "
                               "file may hold. Split it into smaller files, or remove old events from it.";
    EXPECT_THAT(log.lines("calendar"), ElementsAre(LoggedLine{LogLevel::warning, "calendar", logged}));

    std::filesystem::resize_file(huge, 0);
    std::ofstream(huge) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";
    // This read is needed for the last check: it lets the reader see the calendar whole, which
    // ends the silence about the earlier problem. Using at(0) makes an empty list throw instead of
    // being read out of bounds.
    EXPECT_EQ(reader.calendars().at(0).readProblem, std::nullopt);
    std::filesystem::resize_file(huge, 20'000'000);
    (void)reader.calendars();
    // One line comes from the two loads in the loop and one from the problem's return.
    EXPECT_EQ(log.lines("calendar").size(), 2u);
}

TEST(CalendarReaderProcessTests, AMissingReaderReadsAsNoStoreAndIsNamedOnce) {
    const TemporaryDirectory empty;
    auto reader = readerIn(empty.path());
    const LogCapture log;
    EXPECT_FALSE(reader.isAvailable());
    EXPECT_TRUE(reader.calendars().empty());
    EXPECT_TRUE(reader.events(utc(2024, 3, 18), utc(2024, 4, 15), {{.id = "work"}}).empty());
    // Three calls were made, yet a single line is expected.
    EXPECT_THAT(log.lines("calendar"),
                ElementsAre(Field(&LoggedLine::message, "The calendar reader kestrovane-calendar-reader is missing. "
                                                        "Reinstall Kestrovane to restore it.")));
}

TEST(CalendarReaderProcessTests, AReaderThatFailsAnswersEmptyAndTheLogSaysHow) {
    // Each script is paired with text its log line must contain. The shell that kills itself is
    // reported by signal number, 11 for SIGSEGV. The last answer is well-formed JSON, but it holds
    // events where availability or calendars were asked for.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"echo 'The store is locked.'; exit 3", "failed with status 3: The store is locked."},
        {"kill -SEGV $$", "failed with status 11"},
        {"echo 'not an answer'", "answered something Kestrovane cannot read"},
        {R"(echo '{"events":[]}')", "answered something Kestrovane cannot read"},
    };
    for (const auto& [script, logged] : cases) {
        const TemporaryDirectory folder;
        const auto path = folder.path() / CalendarReaderProcess::fileName;
        std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
        // A file made by ofstream has no execute permission, so the script could not be started
        // without this.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        auto reader = readerIn(folder.path());
        const LogCapture log;
        EXPECT_FALSE(reader.isAvailable()) << script;
        EXPECT_TRUE(reader.calendars().empty()) << script;
        const auto lines = log.lines("calendar");
        // Two calls leave two lines here, unlike the missing reader, which is named once. The
        // assertion also guards lines[0] below.
        ASSERT_EQ(lines.size(), 2u) << script;
        EXPECT_EQ(lines[0].level, LogLevel::error);
        EXPECT_THAT(lines[0].message, HasSubstr(logged));
        EXPECT_THAT(lines[0].message, HasSubstr("kestrovane-calendar-reader"));
    }
}

} // namespace kestrovane
