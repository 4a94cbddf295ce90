#pragma once

#include "CalculatorFeature/CalculatorQuery.hpp"
#include "KestrovaneColor/ColorInterpretation.hpp"

#include <string>
#include <variant>

namespace kestrovane {

enum class CalculatorTemporalKind {
    date,
    time,
};

// A date or time answer: the short text and the longer one shown beneath it.
struct CalculatorTemporalResult {
    std::string value;    // "12 Dec", or the time
    std::string subtitle; // "Saturday, 12 Dec", with ", " and the time for a time answer
    CalculatorTemporalKind kind = CalculatorTemporalKind::date;

    bool operator==(const CalculatorTemporalResult&) const = default;
};

// The one answer of a query: a calculation, a date or time, or a colour.
struct CalculatorResult {
    struct Arithmetic {
        CalculatorQuery query;
        std::string value; // the formatted number
        bool operator==(const Arithmetic&) const = default;
    };
    struct Temporal {
        CalculatorQuery query;
        CalculatorTemporalResult result;
        bool operator==(const Temporal&) const = default;
    };
    struct Color {
        CalculatorQuery query;
        ColorInterpretation interpretation;
        bool operator==(const Color&) const = default;
    };

    std::variant<Arithmetic, Temporal, Color> answer;

    [[nodiscard]] const CalculatorQuery& query() const {
        return std::visit([](const auto& answerCase) -> const CalculatorQuery& { return answerCase.query; }, answer);
    }

    bool operator==(const CalculatorResult&) const = default;
};

} // namespace kestrovane
