/*
 * Tests EdsCalendarSource against a real Evolution Data Server, kept apart from the user's own
 * session. The outer test starts this same program under dbus-run-session, with temporary home
 * folders and a marker variable, and judges that run by its exit code and printed text. The inner
 * test runs when the marker is set: it makes a local calendar, stores events in it, drops its own
 * handles, and reads everything back. The reading is done in this process first and then through
 * CalendarReaderProcess, and both must agree.
 */
#include "Platform/Calendar/EdsCalendarSource.hpp"

#include "CalendarFeatureTests/CalendarTestSupport.hpp"
#include "Platform/Calendar/CalendarReaderProcess.hpp"
#include "Platform/Calendar/CalendarStore.hpp"
#include "Platform/Processes/PosixProcessExecutor.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <libecal/libecal.h>

#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kestrovane {
namespace {

using namespace test;
using ::testing::UnorderedElementsAreArray;

// Evolution Data Server only ever runs on a session bus of the test's own: the
// outer test runs this program again under dbus-run-session, with fresh home
// folders, and that run alone makes and reads the calendar.
constexpr auto privateBusVariable = "KESTROVANE_EDS_PRIVATE_BUS";

// Order matters: the moved standup shares its UID with the series and can only be stored once the
// series is there. The rule gives 18 March, 25 March, 1 April and 8 April; the second is excluded
// and the third replaced, which leaves three instances.
const std::vector<std::string> storedEvents = {
    // Weekly, one week left out, one instance moved by an hour.
    "BEGIN:VEVENT\r\nUID:standup\r\nSUMMARY:Standup\r\nDTSTART:20240318T083000Z\r\nDTEND:20240318T090000Z\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=4\r\nEXDATE:20240325T083000Z\r\nEND:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:standup\r\nRECURRENCE-ID:20240401T083000Z\r\nSUMMARY:Standup (moved)\r\n"
    "DTSTART:20240401T093000Z\r\nDTEND:20240401T100000Z\r\nEND:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:holiday\r\nSUMMARY:Holiday\r\nDTSTART;VALUE=DATE:20240320\r\n"
    "DTEND;VALUE=DATE:20240321\r\nEND:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:review\r\nSUMMARY:Review\r\nDTSTART:20240319T140000Z\r\nDTEND:20240319T150000Z\r\n"
    "URL:https://meet.google.com/abc-defg-hij\r\nLOCATION:Room 4\r\n"
    "ATTENDEE;CN=Ada:mailto:ada@example.com\r\nEND:VEVENT\r\n",
};

// Takes over the error: the message is copied first and the error freed afterwards. The caller's
// own pointer still holds the old address, so it must not be used again.
std::string errorText(GError* error) {
    std::string text = error ? error->message : "unknown error";
    g_clear_error(&error);
    return text;
}

} // namespace

TEST(EdsCalendarSourceTests, ReadsALocalCalendarMadeOnAPrivateSessionBus) {
    // Keeps the program from starting itself over and over when the marker is already set.
    if (std::getenv(privateBusVariable)) {
        GTEST_SKIP() << "the outer run of this test";
    }
    // Without these two services the inner run could read nothing, so their absence skips the test
    // instead of failing it.
    for (const auto* program : {"/usr/libexec/evolution-source-registry", "/usr/libexec/evolution-calendar-factory"}) {
        if (!std::filesystem::exists(program)) {
            GTEST_SKIP() << program << " is not installed (scripts/install-deps installs evolution-data-server)";
        }
    }
    const TemporaryDirectory home;
    auto environment = QProcessEnvironment::systemEnvironment();
    // The empty name makes HOME the temporary folder itself, with the XDG folders beneath it, so
    // the services find none of the user's calendars and leave nothing behind.
    for (const auto& [name, folder] : {std::pair{"HOME", ""},
                                       {"XDG_CONFIG_HOME", "config"},
                                       {"XDG_DATA_HOME", "data"},
                                       {"XDG_CACHE_HOME", "cache"}}) {
        std::filesystem::create_directories(home.path() / folder);
        environment.insert(name, QString::fromStdString((home.path() / folder).string()));
    }
    environment.insert(privateBusVariable, "1");
    // The memory backend keeps settings inside the process, so the user's stored settings are
    // neither read nor changed.
    environment.insert("GSETTINGS_BACKEND", "memory");
    environment.insert("TZ", "UTC");
    // Texts such as "On This Computer" are compared literally in the inner test, so translations
    // must not be picked up.
    environment.insert("LANGUAGE", "C");
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so a run that hangs goes with its bus and the store's services.
    run.setChildProcessModifier([] { ::setpgid(0, 0); });
    // The link is resolved here because /proc/self/exe would name dbus-run-session once that
    // program opened it. The filter picks the inner suite alone.
    run.start("dbus-run-session",
              {"--", QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
               "--gtest_filter=EdsCalendarSourceOnPrivateBusTests.*"});
    if (!run.waitForStarted()) {
        GTEST_SKIP() << "dbus-run-session cannot start: " << run.errorString().toStdString();
    }
    // After two minutes the run counts as hung. The negative id addresses the whole process group,
    // which works because the child made itself the leader of a group with its own process id.
    // Killing the child alone would leave the bus and services running.
    if (!run.waitForFinished(120'000)) {
        ::kill(-static_cast<pid_t>(run.processId()), SIGKILL);
        // Waits for the killed child to end before its remaining output is read for the failure
        // message.
        run.waitForFinished();
        FAIL() << "the run on the private bus did not end: " << run.readAll().toStdString();
    }
    const auto output = run.readAll().toStdString();
    ASSERT_EQ(run.exitCode(), 0) << output;
    // A skipped inner test still exits with 0, so the skip has to be recognised by its text. Both
    // skip messages for a server that does not start begin with these words and must keep doing
    // so.
    const auto skipped = output.find("Evolution Data Server cannot start");
    if (skipped != std::string::npos) {
        // Repeats the inner reason up to the end of its line.
        GTEST_SKIP() << output.substr(skipped, output.find('\n', skipped) - skipped);
    }
    // An exit code of 0 is not enough, as a filter that matches nothing also gives it. The wording
    // expects exactly one inner test, so a second one in that suite would need a change here.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

TEST(EdsCalendarSourceOnPrivateBusTests, ReadsTheCalendarsTitlesColoursAndInstances) {
    // Creating a calendar on the normal session bus would put it among the user's own, so the test
    // goes no further without the marker.
    if (!std::getenv(privateBusVariable)) {
        GTEST_SKIP() << "runs only inside the private bus EdsCalendarSourceTests makes";
    }
    GError* error = nullptr;
    ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
    if (!registry) {
        GTEST_SKIP() << "Evolution Data Server cannot start on the private bus: " << errorText(error);
    }
    ESource* team = e_source_new(nullptr, nullptr, &error);
    ASSERT_TRUE(team) << errorText(error);
    // The parent places the calendar in the local group, which is what the source title "On This
    // Computer" is checked against later.
    e_source_set_parent(team, "local-stub");
    e_source_set_display_name(team, "Team");
    // The extension belongs to the source, so it is not released separately below.
    auto* extension = E_SOURCE_CALENDAR(e_source_get_extension(team, E_SOURCE_EXTENSION_CALENDAR));
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(extension), "local");
    e_source_selectable_set_color(E_SOURCE_SELECTABLE(extension), "#ff8000");
    // The calendar must be known to the registry before a client can connect to it.
    ASSERT_TRUE(e_source_registry_commit_source_sync(registry, team, nullptr, &error)) << errorText(error);
    auto* client =
        e_cal_client_connect_sync(team, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, static_cast<guint32>(-1), nullptr, &error);
    if (!client) {
        GTEST_SKIP() << "Evolution Data Server cannot start its calendar factory on the private bus: "
                     << errorText(error);
    }
    for (const auto& text : storedEvents) {
        ICalComponent* event = i_cal_component_new_from_string(text.c_str());
        ASSERT_TRUE(event) << text;
        gchar* uid = nullptr;
        // Modify runs only if create fails. That is the path for the moved standup, whose UID is
        // already stored: E_CAL_OBJ_MOD_THIS then changes that one instance and leaves the rest of
        // the series alone.
        ASSERT_TRUE(e_cal_client_create_object_sync(E_CAL_CLIENT(client), event, E_CAL_OPERATION_FLAG_NONE, &uid,
                                                    nullptr, &error) ||
                    e_cal_client_modify_object_sync(E_CAL_CLIENT(client), event, E_CAL_OBJ_MOD_THIS,
                                                    E_CAL_OPERATION_FLAG_NONE, nullptr, &error))
            << errorText(error);
        // The uid stays null when create did not succeed, and g_free accepts null.
        g_free(uid);
        g_object_unref(event);
    }
    // Copied into a string now, because the returned text belongs to the source that is released
    // two lines below.
    const std::string teamID = e_source_get_uid(team);
    g_object_unref(client);
    g_object_unref(team);
    g_object_unref(registry);

    EXPECT_TRUE(CalendarStore::isDesktopStoreRunning());
    EdsCalendarSource source;
    ASSERT_TRUE(source.isAvailable());
    auto calendars = source.calendars();
    // Only the calendar made above is kept, so others that the store may list do not affect the
    // checks.
    std::erase_if(calendars, [&](const CalendarInfo& calendar) { return calendar.id != teamID; });
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0].title, "Team");
    EXPECT_EQ(calendars[0].sourceTitle, "On This Computer");
    // The colour #ff8000 becomes 255/255, 128/255 and 0, with full opacity.
    EXPECT_EQ(calendars[0].color, (ColorComponents{1, 128.0 / 255, 0, 1}));

    std::vector<std::string> found;
    for (const auto& event : source.events(utc(2024, 3, 18), utc(2024, 4, 15), calendars)) {
        found.push_back(event.itemID + " " + event.title.value_or("(none)") + " " + isoUTC(event.startDate) + " - " +
                        isoUTC(event.endDate) + (event.isAllDay ? " all-day" : ""));
        // These checks would be skipped without notice if no event had this title, but the
        // comparison with the expected list below fails in that case.
        if (event.title == "Review") {
            EXPECT_EQ(event.url, "https://meet.google.com/abc-defg-hij");
            EXPECT_EQ(event.location, "Room 4");
            EXPECT_EQ(event.attendeeURLs, std::vector<std::string>{"mailto:ada@example.com"});
            EXPECT_EQ(event.calendarTitle, "Team");
        }
    }
    // Sorting makes the result independent of the order the store returns. "Standup (moved)" comes
    // before "Standup 2024" because an opening bracket sorts before a digit.
    std::sort(found.begin(), found.end());
    // The holiday's DTEND of 21 March is exclusive, so the day ends one second before it. The
    // moved standup keeps the item id of its series.
    const std::vector<std::string> expected = {
        teamID + "#holiday Holiday 2024-03-20T00:00:00Z - 2024-03-20T23:59:59Z all-day",
        teamID + "#review Review 2024-03-19T14:00:00Z - 2024-03-19T15:00:00Z",
        teamID + "#standup Standup (moved) 2024-04-01T09:30:00Z - 2024-04-01T10:00:00Z",
        teamID + "#standup Standup 2024-03-18T08:30:00Z - 2024-03-18T09:00:00Z",
        teamID + "#standup Standup 2024-04-08T08:30:00Z - 2024-04-08T09:00:00Z",
    };
    EXPECT_EQ(found, expected);

    // The calendar reader the launcher starts reads the same in a process of its own.
    CalendarReaderProcess reader({.kind = CalendarStore::Kind::evolutionDataServer},
                                 {std::filesystem::path(KESTROVANE_CALENDAR_READER).parent_path()},
                                 liveProcessExecutor());
    EXPECT_TRUE(reader.isAvailable());
    // Compared without regard to order, as two separate reads need not list calendars alike. This
    // is the full list, not the one narrowed to Team.
    EXPECT_THAT(reader.calendars(), UnorderedElementsAreArray(source.calendars()));
    EXPECT_THAT(reader.events(utc(2024, 3, 18), utc(2024, 4, 15), calendars),
                UnorderedElementsAreArray(source.events(utc(2024, 3, 18), utc(2024, 4, 15), calendars)));
}

} // namespace kestrovane
