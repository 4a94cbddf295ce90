#pragma once

#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <string>

namespace kestrovane {

// The dates of clipboard rows: the section a copy falls in ("Recent",
// "Yesterday", a weekday within the last week, else day and month, in English)
// and its time of day in the user's own form. Formatters are made once.
class LauncherClipboardDateTexts {
public:
    // `sections` writes weekdays and months; `user` writes times. Both should
    // share one time zone.
    LauncherClipboardDateTexts(LocalCalendar sections, const LocalCalendar& user);
    // The system's zone, English sections, times in the user's locale.
    [[nodiscard]] static LauncherClipboardDateTexts current();

    [[nodiscard]] std::string sectionTitle(WallTime copiedAt, WallTime now) const;
    // "HH:mm".
    [[nodiscard]] std::string timeText(WallTime copiedAt) const;

private:
    LocalCalendar calendar_;
    LocalCalendar::PatternFormatter weekday_;
    LocalCalendar::PatternFormatter dayAndMonth_;
    LocalCalendar::PatternFormatter time_;
};

} // namespace kestrovane
