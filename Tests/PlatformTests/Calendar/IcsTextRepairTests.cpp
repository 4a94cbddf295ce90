/*
 * Runs one table of calendar texts through IcsTextRepair::of and compares the repaired text and
 * the two drop counts with what each row expects. The rows cover components left open, an END with
 * no matching BEGIN, bare line feeds, folded lines and text that is no calendar. A new case needs
 * just a new row, as the loop at the end checks them all alike.
 */
#include "Platform/Calendar/IcsTextRepair.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// Ends each line with CRLF, the last one too. The expected texts are built this way, so a row with
// bare line feeds passes if the repair writes CRLF.
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const auto& line : each) {
        text += line + "\r\n";
    }
    return text;
}

} // namespace

TEST(IcsTextRepairTests, TakesOutWhatWasLeftOpenAndKeepsEverythingClosed) {
    struct Case {
        std::string name;
        std::string text;
        std::string repaired;
        // A removed event counts here and other removals count in droppedOther: the stray
        // END:VTODO gives 0 and 1.
        std::size_t droppedEvents;
        std::size_t droppedOther;
    };
    // Serves as the expected text of the first five rows, so in the rows that mix two events it is
    // UID:b that has to go and UID:a that stays.
    const auto whole = lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:a", "END:VEVENT", "END:VCALENDAR"});
    const std::vector<Case> cases = {
        {"whole", whole, whole, 0, 0},
        {"line feeds alone", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:a\nEND:VEVENT\nEND:VCALENDAR\n", whole, 0, 0},
        {"an event open when the next begins",
         lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:b", "BEGIN:VEVENT", "UID:a", "END:VEVENT", "END:VCALENDAR"}),
         whole, 1, 0},
        {"an event open when the calendar ends",
         lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:a", "END:VEVENT", "BEGIN:VEVENT", "UID:b", "END:VCALENDAR"}),
         whole, 1, 0},
        {"an event and its alarm open at the end of the text",
         lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:a", "END:VEVENT", "BEGIN:VEVENT", "BEGIN:VALARM"}), whole, 1,
         2},
        {"folded lines and nested alarms stay",
         lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:Long", " er", "BEGIN:VALARM", "END:VALARM", "END:VEVENT",
                "END:VCALENDAR"}),
         lines({"BEGIN:VCALENDAR", "BEGIN:VEVENT", "SUMMARY:Long", " er", "BEGIN:VALARM", "END:VALARM", "END:VEVENT",
                "END:VCALENDAR"}),
         0, 0},
        {"an END that closes nothing, in other letter case",
         lines({"begin:vcalendar", "BEGIN:VEVENT", "UID:a", "END:VTODO", "end:vevent", "END:VCALENDAR"}),
         lines({"begin:vcalendar", "BEGIN:VEVENT", "UID:a", "end:vevent", "END:VCALENDAR"}), 0, 1},
        {"nothing of a calendar", "just some notes\n", "", 0, 1},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const auto repair = IcsTextRepair::of(item.text);
        EXPECT_EQ(repair.text, item.repaired);
        EXPECT_EQ(repair.droppedEvents, item.droppedEvents);
        EXPECT_EQ(repair.droppedOther, item.droppedOther);
        // Follows the counts, not the text: the row with bare line feeds comes back with other
        // line endings and still expects false.
        EXPECT_EQ(repair.changedAnything(), item.droppedEvents + item.droppedOther > 0);
    }
}
