#pragma once

#include <vector>

namespace kestrovane {

// One token of an arithmetic query; only numbers carry a value.
struct MathToken {
    enum class Kind {
        number,
        plus,
        minus,
        multiply,
        divide,
        power,
        percent,
        leftParenthesis,
        rightParenthesis,
    };

    Kind kind = Kind::number;
    double value = 0;

    [[nodiscard]] static MathToken number(double value) { return {Kind::number, value}; }

    bool operator==(const MathToken&) const = default;
};

struct MathTokenization {
    std::vector<MathToken> tokens;
    // Whether any operator, parenthesis or percent sign was read: a query
    // without one is not a calculation.
    bool containsOperator = false;

    bool operator==(const MathTokenization&) const = default;
};

} // namespace kestrovane
