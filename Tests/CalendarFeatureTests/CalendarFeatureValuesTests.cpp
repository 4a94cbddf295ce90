/*
 * Covers the calendar feature's plain values: which links count as meetings, what the preferences
 * record holds, and how event snapshots compare and hash. The link tests parse text into URLs
 * before asking the classifier. The record tests show that preferences keep odd values untouched,
 * so cleaning them up is left to the code that loads and saves them.
 */
#include "CalendarFeature/CalendarEventSnapshot.hpp"
#include "CalendarFeature/CalendarMeetingURLClassifier.hpp"
#include "CalendarFeature/CalendarPreferences.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

std::optional<std::string> firstMeeting(const std::vector<std::string>& candidates) {
    std::vector<URL> urls;
    for (const auto& candidate : candidates) {
        // Dereferenced without a check, so each candidate must be text that parses as a URL.
        urls.push_back(*URL::parsed(candidate));
    }
    const auto found = CalendarMeetingURLClassifier::firstMeetingURL(urls);
    return found ? std::optional(found->absoluteString()) : std::nullopt;
}

} // namespace

TEST(CalendarMeetingURLClassifierTests, MeetingLinksUseMeetingSchemesOrHosts) {
    // A meeting scheme is enough by itself, even without a host, as in "msteams:/l/meetup-join/x".
    // Web links need a listed host or a subdomain of one, matched at a dot: "acme.zoom.us" passes,
    // "notzoom.us" and "zoom.us.evil.org" do not. Letter case is ignored, and a host name in the
    // path or in a mail address does not count.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"ZOOMMTG://zoom.us/join?confno=1", true},
        {"msteams:/l/meetup-join/x", true},
        {"facetime-audio:someone@e.org", true},
        {"HTTPS://MEET.GOOGLE.COM/abc-defg-hij", true},
        {"https://acme.zoom.us/j/1", true},
        {"https://eu01web.zoom.us/j/1", true},
        {"https://notzoom.us/j/1", false},
        {"https://zoom.us.evil.org/j/1", false},
        {"http://e.org/zoom.us", false},
        {"ical://", false},
        {"mailto:meet.google.com@e.org", false},
        {"ftp://meet.google.com/x", false},
        {"/relative/meet", false},
    };
    for (const auto& [text, meeting] : cases) {
        EXPECT_EQ(CalendarMeetingURLClassifier::isMeetingURL(*URL::parsed(text)), meeting) << text;
    }
    // List order decides: the Teams web link wins over the later link with its own meeting scheme.
    EXPECT_EQ(firstMeeting({"https://e.org/page", "https://teams.microsoft.com/l/x", "zoommtg://zoom.us/j/2"}),
              "https://teams.microsoft.com/l/x");
    EXPECT_EQ(firstMeeting({}), std::nullopt);
    EXPECT_EQ(CalendarMeetingURLClassifier::meetingHosts().size(), 20u);
    // A new host must go in at its sorted place, and the count above must change with it. The two
    // iterators come from separate calls, so meetingHosts() has to expose the same storage each
    // time.
    EXPECT_TRUE(std::is_sorted(CalendarMeetingURLClassifier::meetingHosts().begin(),
                               CalendarMeetingURLClassifier::meetingHosts().end()));
}

TEST(CalendarPreferencesTests, RecordKeepsWhatItIsGivenAndComparesSetsAsSets) {
    CalendarPreferences preferences{.enabledCalendarIDs = {"b", "a"},
                                    .visibilityWindowMinutes = -5,
                                    .defaultCalendarAppBundleID = "  ",
                                    .meetingBrowserBundleID = ""};
    EXPECT_EQ(preferences.visibilityWindowMinutes, -5);
    EXPECT_EQ(preferences.defaultCalendarAppBundleID, "  ");
    EXPECT_EQ(preferences.meetingBrowserBundleID, "");
    // Lists the IDs in the other order and still expects equality.
    EXPECT_EQ(preferences, (CalendarPreferences{.enabledCalendarIDs = {"a", "b"},
                                                .visibilityWindowMinutes = -5,
                                                .defaultCalendarAppBundleID = "  ",
                                                .meetingBrowserBundleID = ""}));

    struct Case {
        bool showAllDayEvents;
        bool isAllDay;
        bool included;
    };
    // All four combinations: the one event left out is an all-day event while all-day events are
    // switched off.
    for (const auto& c :
         {Case{true, true, true}, Case{true, false, true}, Case{false, true, false}, Case{false, false, true}}) {
        EXPECT_EQ(CalendarPreferences{.showAllDayEvents = c.showAllDayEvents}.includesEvent(c.isAllDay), c.included);
    }
}

TEST(CalendarEventSnapshotTests, AbsentAndEmptyNotesDiffer) {
    const CalendarEventSnapshot absent{.id = "calendar:x:1", .title = "T", .calendarTitle = "Work"};
    auto empty = absent;
    empty.notes = "";
    EXPECT_NE(absent, empty);
    // Equal snapshots must hash alike. Different hashes for different snapshots are not required,
    // since collisions are allowed.
    EXPECT_EQ(std::hash<CalendarEventSnapshot>{}(absent),
              std::hash<CalendarEventSnapshot>{}(CalendarEventSnapshot(absent)));
}
