#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrovane {

// An iCalendar text with its unclosed components taken out, so the rest parses: a
// component still open when another of its kind begins, when an enclosing one ends
// or when the text ends is dropped with what it holds; an END that closes nothing
// is dropped; the calendar itself is closed at the end when it was left open.
struct IcsTextRepair {
    std::string text;
    std::size_t droppedEvents = 0;
    // Dropped components of other kinds and stray lines, and the calendar's missing END.
    std::size_t droppedOther = 0;

    [[nodiscard]] bool changedAnything() const { return droppedEvents + droppedOther > 0; }

    [[nodiscard]] static IcsTextRepair of(std::string_view text);
};

} // namespace kestrovane
