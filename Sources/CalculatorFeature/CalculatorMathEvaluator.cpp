/*
 * Evaluates an arithmetic query by tokenizing it, parsing the tokens while computing, and
 * formatting the final number. Each grammar level calls the next tighter one and combines the
 * values it returns, all sharing one position in the token list. An empty optional means failure
 * and passes straight up, with no backtracking.
 */
#include "CalculatorFeature/CalculatorMathEvaluator.hpp"

#include "CalculatorFeature/MathExpressionTokenizer.hpp"
#include "CalculatorFeature/MathResultFormatter.hpp"

#include <cmath>

namespace kestrovane::CalculatorMathEvaluator {
namespace {

using Kind = MathToken::Kind;

// Recursive descent over one evaluation's tokens, from the loosest binding
// (sums) to the tightest (numbers and parentheses).
class MathExpressionParser {
public:
    // Keeps a reference, so the token list must outlive the parser.
    explicit MathExpressionParser(const std::vector<MathToken>& tokens) : tokens_(tokens) {}

    [[nodiscard]] bool atEnd() const { return position_ >= tokens_.size(); }

    std::optional<double> expression() {
        // The loop folds from the left: "10-4-3" is 6, then 3.
        auto value = term();
        while (value && (next(Kind::plus) || next(Kind::minus))) {
            const bool adds = tokens_[position_++].kind == Kind::plus;
            const auto right = term();
            if (!right) {
                return std::nullopt;
            }
            *value = adds ? *value + *right : *value - *right;
        }
        return value;
    }

private:
    std::optional<double> term() {
        auto value = power();
        while (value && (next(Kind::multiply) || next(Kind::divide))) {
            const bool multiplies = tokens_[position_++].kind == Kind::multiply;
            const auto right = power();
            // A missing operand is tested first, so the zero check never reads an empty optional.
            if (!right || (!multiplies && *right == 0)) {
                return std::nullopt;
            }
            *value = multiplies ? *value * *right : *value / *right;
        }
        return value;
    }

    // Right-associative, and a sign belongs to the base: "-2^2" is 4.
    std::optional<double> power() {
        const auto base = unary();
        if (!base || !next(Kind::power)) {
            return base;
        }
        ++position_;
        // The exponent is parsed as a power of its own, which groups to the right: "2^3^2" is 2^9,
        // or 512. It may also carry a sign, so "2^-1" is 0.5. A result that is not a number, as
        // from "(-8)^0.5", is left to the finite check in evaluate.
        const auto exponent = nested([this] { return power(); });
        return exponent ? std::optional(std::pow(*base, *exponent)) : std::nullopt;
    }

    std::optional<double> unary() {
        if (next(Kind::minus)) {
            ++position_;
            const auto value = nested([this] { return unary(); });
            return value ? std::optional(-*value) : std::nullopt;
        }
        if (next(Kind::plus)) {
            ++position_;
            return nested([this] { return unary(); });
        }
        return primary();
    }

    std::optional<double> primary() {
        if (atEnd()) {
            return std::nullopt;
        }
        const auto token = tokens_[position_++];
        std::optional<double> value;
        if (token.kind == Kind::number) {
            value = token.value;
        } else if (token.kind == Kind::leftParenthesis) {
            value = nested([this] { return expression(); });
            if (!value || !next(Kind::rightParenthesis)) {
                return std::nullopt;
            }
            ++position_;
        } else {
            return std::nullopt;
        }
        // The percent binds to the number or parenthesis just read, not to the sum around it:
        // "100+10%" is 100.1, and "200*10%" is 20. Just one is taken per operand.
        if (next(Kind::percent)) {
            ++position_;
            *value /= 100;
        }
        return value;
    }

    [[nodiscard]] bool next(Kind kind) const { return !atEnd() && tokens_[position_].kind == kind; }

    // Every recursive step goes through here, so one counter bounds parentheses, signs and
    // exponents together. It is lowered again after a failed parse too. Long chains such as
    // "1+1+1" loop instead and use no depth.
    template <typename Parse> std::optional<double> nested(Parse parse) {
        if (depth_ >= maximumDepth) {
            return std::nullopt;
        }
        ++depth_;
        const auto value = parse();
        --depth_;
        return value;
    }

    const std::vector<MathToken>& tokens_;
    std::size_t position_ = 0;
    int depth_ = 0;
};

} // namespace

std::optional<std::string> evaluate(std::string_view normalizedQuery) {
    const auto tokenization = MathExpressionTokenizer::tokenize(normalizedQuery);
    // A plain number is not treated as a calculation.
    if (!tokenization || !tokenization->containsOperator) {
        return std::nullopt;
    }
    MathExpressionParser parser(tokenization->tokens);
    const auto value = parser.expression();
    // Tokens left over, such as a stray ")" after a complete sum, reject the query instead of
    // answering for its first part.
    if (!value || !parser.atEnd() || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return MathResultFormatter::format(*value);
}

} // namespace kestrovane::CalculatorMathEvaluator
