/*
 * Turns query text into arithmetic tokens in two stages. The lexer cuts the text into lexemes by
 * character class alone, knowing nothing of their meaning. Then tokenize walks the lexemes from
 * left to right and tries each one as a filler word, a number, a two-word operator phrase, a
 * single operator and last a number phrase. The first match wins, so the order of these tests
 * decides how a word with two readings is taken. A lexeme that matches nothing rejects the whole
 * query.
 */
#include "CalculatorFeature/MathExpressionTokenizer.hpp"

#include "KestrovaneShared/Text/NumberText.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrovane::MathExpressionTokenizer {
namespace {

using Kind = MathToken::Kind;

// The word tables are keyed by folded words, so they carry no accents.
const std::unordered_set<std::string_view>& fillerWords() {
    // The keys are views of string literals, which live as long as the program; a key taken from a
    // temporary string would dangle.
    static const std::unordered_set<std::string_view> words{
        "what", "whats", "is", "calculate", "calc", "cuanto", "cuanta", "cuantos", "cuantas", "es",
    };
    return words;
}

// Tens stand beside ones because numberPhrase simply adds each entry to the open group: "forty
// five" gives 40, then 45.
const std::unordered_map<std::string_view, std::int64_t>& unitWords() {
    static const std::unordered_map<std::string_view, std::int64_t> words{
        {"zero", 0},         {"one", 1},         {"two", 2},          {"three", 3},       {"four", 4},
        {"five", 5},         {"six", 6},         {"seven", 7},        {"eight", 8},       {"nine", 9},
        {"ten", 10},         {"eleven", 11},     {"twelve", 12},      {"thirteen", 13},   {"fourteen", 14},
        {"fifteen", 15},     {"sixteen", 16},    {"seventeen", 17},   {"eighteen", 18},   {"nineteen", 19},
        {"twenty", 20},      {"thirty", 30},     {"forty", 40},       {"fifty", 50},      {"sixty", 60},
        {"seventy", 70},     {"eighty", 80},     {"ninety", 90},      {"cero", 0},        {"un", 1},
        {"uno", 1},          {"una", 1},         {"dos", 2},          {"tres", 3},        {"cuatro", 4},
        {"cinco", 5},        {"seis", 6},        {"siete", 7},        {"ocho", 8},        {"nueve", 9},
        {"diez", 10},        {"once", 11},       {"doce", 12},        {"trece", 13},      {"catorce", 14},
        {"quince", 15},      {"dieciseis", 16},  {"diecisiete", 17},  {"dieciocho", 18},  {"diecinueve", 19},
        {"veinte", 20},      {"veintiuno", 21},  {"veintidos", 22},   {"veintitres", 23}, {"veinticuatro", 24},
        {"veinticinco", 25}, {"veintiseis", 26}, {"veintisiete", 27}, {"veintiocho", 28}, {"veintinueve", 29},
        {"treinta", 30},     {"cuarenta", 40},   {"cincuenta", 50},   {"sesenta", 60},    {"setenta", 70},
        {"ochenta", 80},     {"noventa", 90},
    };
    return words;
}

// Multipliers for the group read so far. numberPhrase tests for exactly 100, which keeps the group
// open; any other scale closes the group into the total.
const std::unordered_map<std::string_view, std::int64_t>& scaleWords() {
    static const std::unordered_map<std::string_view, std::int64_t> words{
        {"hundred", 100}, {"thousand", 1000}, {"cien", 100}, {"ciento", 100}, {"mil", 1000},
    };
    return words;
}

// A connector has no value and numberPhrase steps over it, so "treinta y dos" is 30 + 2. In "5 and
// 3" no number word follows it, since "3" is a digit lexeme, and the query is rejected.
bool isConnectorWord(std::string_view word) {
    return word == "and" || word == "y";
}

// Matched against whole lexemes, so "x" multiplies only when no other letter touches it: "2x3" is
// cut into "2", "x" and "3".
const std::unordered_map<std::string_view, Kind>& operatorWords() {
    static const std::unordered_map<std::string_view, Kind> words{
        {"+", Kind::plus},
        {"plus", Kind::plus},
        {"mas", Kind::plus},
        {"-", Kind::minus},
        {"minus", Kind::minus},
        {"menos", Kind::minus},
        {"*", Kind::multiply},
        {"x", Kind::multiply},
        {"times", Kind::multiply},
        {"por", Kind::multiply},
        {"of", Kind::multiply},
        {"de", Kind::multiply},
        {"/", Kind::divide},
        {"over", Kind::divide},
        {"entre", Kind::divide},
        {"^", Kind::power},
        {"power", Kind::power},
        {"%", Kind::percent},
        {"percent", Kind::percent},
        {"percentage", Kind::percent},
        {"porcentaje", Kind::percent},
        {"(", Kind::leftParenthesis},
        {")", Kind::rightParenthesis},
    };
    return words;
}

// Must be tried before the single words, because "por" alone multiplies: word by word, "10 por
// ciento" would read as 10 times 100 instead of 10 and a percent token.
std::optional<Kind> operatorPhrase(std::string_view first, std::string_view second) {
    struct Phrase {
        std::string_view first;
        std::string_view second;
        Kind kind;
    };
    static constexpr Phrase phrases[] = {
        {"divided", "by", Kind::divide},
        {"dividido", "por", Kind::divide},
        {"multiplied", "by", Kind::multiply},
        {"por", "ciento", Kind::percent},
    };
    for (const auto& phrase : phrases) {
        if (phrase.first == first && phrase.second == second) {
            return phrase.kind;
        }
    }
    return std::nullopt;
}

// Splits the text into lexemes: runs of number characters (digits, "." and ","
// read as "."), runs of letters, and operator symbols on their own. White space
// and every other character end a lexeme; the others are dropped.
class Lexer {
public:
    // Good for one text per object, as the result is moved out of the member. Offsets are 32 bits
    // wide for the ICU macros, so the text must be shorter than 2 GiB.
    std::vector<std::string> lexemes(std::string_view text) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const auto length = static_cast<int32_t>(text.size());
        int32_t start = 0;
        while (start < length) {
            // One character: a scalar with the scalars that extend it.
            int32_t end = start;
            UChar32 first = 0;
            // Moves `end` past the scalar and makes `first` negative on malformed UTF-8, which is
            // why read() checks the sign before asking ICU for properties.
            U8_NEXT(bytes, end, length, first);
            while (end < length && !text::isGraphemeBoundary(text, static_cast<std::size_t>(end))) {
                // Decoded only to move `end`; the first scalar alone supplies the Unicode class,
                // so a letter with a combining mark stays a letter.
                UChar32 extension = 0;
                U8_NEXT(bytes, end, length, extension);
            }
            read(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)), first);
            start = end;
        }
        // Nothing follows the last run to close it: without this call "2+3" would lose its "3".
        finish();
        return std::move(lexemes_);
    }

private:
    // What current_ is collecting; none exactly while it is empty between characters.
    enum class Mode { none, number, word };

    // The number test comes before the letter test, so a character that is both, such as the Roman
    // numeral "Ⅳ", joins a number run.
    void read(std::string_view character, UChar32 first) {
        if (first >= 0 && u_isUWhiteSpace(first)) {
            finish();
            mode_ = Mode::none;
        } else if (character == "." || character == "," ||
                   (first >= 0 && u_getIntPropertyValue(first, UCHAR_NUMERIC_TYPE) != U_NT_NONE)) {
            enter(Mode::number);
            // No digit grouping is read: "1,000" becomes the lexeme "1.000".
            current_.append(character == "," ? std::string_view(".") : character);
        } else if (first >= 0 && u_hasBinaryProperty(first, UCHAR_ALPHABETIC)) {
            enter(Mode::word);
            current_.append(character);
        } else if (character.size() == 1 && std::string_view("+-*/^()%").find(character) != std::string_view::npos) {
            symbol(character);
        } else if (character == "×") {
            // Mapped to the ASCII sign so that the operator table needs one entry for both
            // spellings.
            symbol("*");
        } else if (character == "÷") {
            symbol("/");
        } else {
            // The dropped character still separates: "3$4" gives "3" and "4", not "34".
            finish();
            mode_ = Mode::none;
        }
    }

    // A change of class closes the open run, so "5por3" splits into three lexemes without any
    // spaces.
    void enter(Mode mode) {
        if (mode_ != mode) {
            finish();
        }
        mode_ = mode;
    }

    // Closes the open run first to keep the lexemes in text order. Symbols never join, so "(("
    // gives two lexemes.
    void symbol(std::string_view lexeme) {
        finish();
        mode_ = Mode::none;
        lexemes_.emplace_back(lexeme);
    }

    void finish() {
        if (!current_.empty()) {
            lexemes_.push_back(std::move(current_));
            // A moved-from string has unspecified content, and the next run must start empty.
            current_.clear();
        }
    }

    std::vector<std::string> lexemes_;
    std::string current_;
    Mode mode_ = Mode::none;
};

// The value of the number words from `index` on and the index after them; none
// when no unit or scale word starts there, or when the value leaves 64 bits.
struct NumberPhrase {
    double value = 0;
    std::size_t end = 0;
};

// `total` holds the closed thousands and `current` the group still open. "two thousand three
// hundred forty five" runs: current 2, total 2000 and current 0, current 3, 300, 340, 345, sum
// 2345.
std::optional<NumberPhrase> numberPhrase(const std::vector<std::string>& lexemes, std::size_t index) {
    std::int64_t total = 0;
    std::int64_t current = 0;
    bool hasNumberWord = false;
    std::size_t end = index;
    for (; end < lexemes.size(); ++end) {
        const auto& word = lexemes[end];
        if (isConnectorWord(word)) {
            // Leaves hasNumberWord alone, so connectors by themselves never make a number, while
            // one that trails a number word is consumed with it.
            continue;
        }
        if (const auto unit = unitWords().find(word); unit != unitWords().end()) {
            if (__builtin_add_overflow(current, unit->second, &current)) {
                return std::nullopt;
            }
        } else if (const auto scale = scaleWords().find(word); scale != scaleWords().end()) {
            // A scale with nothing before it counts once: "mil" is 1000, "cien" is 100.
            const std::int64_t multiplied = current < 2 ? 1 : current;
            if (scale->second == 100) {
                // The hundreds stay in the open group so that a later word can add to or scale
                // them: "two hundred thousand" goes 2, 200, then 200000 in the total.
                if (__builtin_mul_overflow(multiplied, std::int64_t{100}, &current)) {
                    return std::nullopt;
                }
            } else {
                std::int64_t thousands = 0;
                if (__builtin_mul_overflow(multiplied, scale->second, &thousands) ||
                    __builtin_add_overflow(total, thousands, &total)) {
                    return std::nullopt;
                }
                // Without the reset the group would be counted again in the final sum, and "two
                // thousand" would give 2002.
                current = 0;
            }
        } else {
            break;
        }
        hasNumberWord = true;
    }
    std::int64_t value = 0;
    if (!hasNumberWord || __builtin_add_overflow(total, current, &value)) {
        return std::nullopt;
    }
    // The sum is exact in 64 bits, but a value beyond 2^53 may be rounded by the conversion to
    // double.
    return NumberPhrase{static_cast<double>(value), end};
}

} // namespace

// A text made of filler words alone gives an empty token list, not none.
std::optional<MathTokenization> tokenize(std::string_view text) {
    const auto lexemes = Lexer().lexemes(text);
    if (lexemes.empty()) {
        return std::nullopt;
    }
    MathTokenization result;
    for (std::size_t index = 0; index < lexemes.size();) {
        const auto& lexeme = lexemes[index];
        // Fillers are skipped wherever they stand, not only at the front.
        if (fillerWords().contains(lexeme)) {
            ++index;
        } else if (const auto number = parseCDouble(lexeme)) {
            result.tokens.push_back(MathToken::number(*number));
            ++index;
        } else if (const auto phrase =
                       index + 1 < lexemes.size() ? operatorPhrase(lexeme, lexemes[index + 1]) : std::nullopt) {
            result.tokens.push_back({*phrase});
            result.containsOperator = true;
            index += 2;
        } else if (const auto word = operatorWords().find(lexeme); word != operatorWords().end()) {
            result.tokens.push_back({word->second});
            result.containsOperator = true;
            ++index;
        } else if (const auto phrase = numberPhrase(lexemes, index)) {
            result.tokens.push_back(MathToken::number(phrase->value));
            // The end lies past `index`, since a phrase holds at least one number word, so the
            // loop moves on.
            index = phrase->end;
        } else {
            // One unknown word is enough: "2 apples" gives none rather than a lone 2.
            return std::nullopt;
        }
    }
    return result;
}

} // namespace kestrovane::MathExpressionTokenizer
