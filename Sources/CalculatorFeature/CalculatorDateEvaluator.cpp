/*
 * Answers a whole-query date or time question by table lookup and calendar arithmetic. A query is
 * first matched against fixed phrases, then against weekday names with an optional leading "next"
 * word. Either way a day becomes an offset from today, which dayAnswer turns into a date and
 * dateAnswer into two texts; the time phrases take a separate path through timeAnswer. A query
 * matching neither table gives no answer, so the caller can try something else.
 */
#include "CalculatorFeature/CalculatorDateEvaluator.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <array>
#include <utility>

namespace kestrovane::CalculatorDateEvaluator {
namespace {

// The short pattern gives a date answer its main text; the weekday one gives the subtitle of both
// dates and times.
constexpr std::string_view dayPattern = "d MMM";
constexpr std::string_view weekdayPattern = "EEEE, d MMM";

// What a fixed phrase answers: a day relative to today, or the time.
enum class Phrase { today, tomorrow, yesterday, time };

// Compares the whole query exactly. The entries are lower-case and unaccented because
// CalculatorQuery::make folds case and diacritics first, so an accented entry would not match a
// folded query.
std::optional<Phrase> phrase(std::string_view query) {
    static constexpr std::array<std::pair<std::string_view, Phrase>, 12> phrases{{
        {"today", Phrase::today},
        {"hoy", Phrase::today},
        {"tomorrow", Phrase::tomorrow},
        {"manana", Phrase::tomorrow},
        {"yesterday", Phrase::yesterday},
        {"ayer", Phrase::yesterday},
        {"now", Phrase::time},
        {"time", Phrase::time},
        {"hora", Phrase::time},
        {"ahora", Phrase::time},
        {"date", Phrase::today},
        {"fecha", Phrase::today},
    }};
    for (const auto& [text, answer] : phrases) {
        if (text == query) {
            return answer;
        }
    }
    return std::nullopt;
}

// 1 is Sunday.
std::optional<int> weekdayNumber(std::string_view name) {
    // Order matters: the index plus one is the weekday number, so "friday" at index 5 gives 6, and
    // evaluate subtracts the calendar's number from it.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> names{{
        {"sunday", "domingo"},
        {"monday", "lunes"},
        {"tuesday", "martes"},
        {"wednesday", "miercoles"},
        {"thursday", "jueves"},
        {"friday", "viernes"},
        {"saturday", "sabado"},
    }};
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index].first == name || names[index].second == name) {
            return static_cast<int>(index) + 1;
        }
    }
    return std::nullopt;
}

bool isNextWord(std::string_view word) {
    return word == "next" || word == "proximo" || word == "proxima";
}

struct WeekdayQuestion {
    int weekday = 1;
    bool next = false;
};

std::optional<WeekdayQuestion> weekdayQuestion(std::string_view query) {
    const auto words = text::nonEmptyPieces(query, ' ');
    if (!words.empty() && isNextWord(words.front())) {
        // The words after "next" are joined again with single spaces and must form one name, so
        // "next friday night" matches nothing, and "next" alone looks up an empty name and fails.
        std::string name;
        for (std::size_t index = 1; index < words.size(); ++index) {
            name += (index > 1 ? " " : "") + std::string(words[index]);
        }
        const auto weekday = weekdayNumber(name);
        return weekday ? std::optional(WeekdayQuestion{*weekday, true}) : std::nullopt;
    }
    const auto weekday = weekdayNumber(query);
    return weekday ? std::optional(WeekdayQuestion{*weekday, false}) : std::nullopt;
}

std::optional<CalculatorTemporalResult> dateAnswer(const LocalCalendar& calendar, std::optional<WallTime> day) {
    if (!day) {
        return std::nullopt;
    }
    return CalculatorTemporalResult{calendar.formatted(*day, dayPattern), calendar.formatted(*day, weekdayPattern),
                                    CalculatorTemporalKind::date};
}

// Counts days from the start of today rather than from the current moment; if the calendar can't
// give that start or the shifted day, there is no answer.
std::optional<CalculatorTemporalResult> dayAnswer(const LocalCalendar& calendar, WallTime now, int offset) {
    const auto start = calendar.startOfDay(now);
    return dateAnswer(calendar, start ? calendar.addingDays(*start, offset) : std::nullopt);
}

CalculatorTemporalResult timeAnswer(WallTime now) {
    const auto calendar = LocalCalendar::current();
    auto time = calendar.shortTime(now);
    // The subtitle copies the time text, so it has to be built before that text is moved into the
    // result.
    auto subtitle = calendar.formatted(now, weekdayPattern) + ", " + time;
    return {std::move(time), std::move(subtitle), CalculatorTemporalKind::time};
}

} // namespace

std::optional<CalculatorTemporalResult> evaluate(std::string_view normalizedQuery, WallTime now) {
    // The calendar is read only for a query that asks for a date or the time.
    if (const auto answer = phrase(normalizedQuery)) {
        switch (*answer) {
        case Phrase::today:
            return dayAnswer(LocalCalendar::current(), now, 0);
        case Phrase::tomorrow:
            return dayAnswer(LocalCalendar::current(), now, 1);
        case Phrase::yesterday:
            return dayAnswer(LocalCalendar::current(), now, -1);
        case Phrase::time:
            return timeAnswer(now);
        }
    }
    const auto question = weekdayQuestion(normalizedQuery);
    if (!question) {
        return std::nullopt;
    }
    const auto calendar = LocalCalendar::current();
    // Days until the weekday asked for, wrapped into the coming week. On a Thursday (5), "monday"
    // (2) gives -3, then 4; "thursday" gives 0, today, while "next thursday" gives 7. The "next"
    // word changes nothing else: "next friday" is still 1, tomorrow.
    int offset = question->weekday - calendar.weekday(now);
    if (offset < 0) {
        offset += 7;
    } else if (offset == 0 && question->next) {
        offset = 7;
    }
    return dayAnswer(calendar, now, offset);
}

} // namespace kestrovane::CalculatorDateEvaluator
