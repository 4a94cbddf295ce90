/*
 * Reads JSX by stepping through characters, with the parser's brace matching for nested values and
 * no state kept between calls. One scan walks forward through an opening tag and collects its
 * attributes. Another walks backward from a tag to see what it follows, and a third goes through
 * an expression token by token until a name turns out to read a value. The scans do not call one
 * another, but the expression text that the first returns is the kind of input the third takes.
 */
#include "StoreFeature/Analysis/RaycastJSXElements.hpp"

#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"

#include <algorithm>
#include <array>

namespace kestrovane::RaycastJSXElements {
namespace {

using Parser = RaycastJavaScriptSourceParser;

// Namespaces of the API whose members are fixed values.
constexpr std::array<std::string_view, 3> constantNamespaces = {"Icon", "Color", "Image"};
// These look like identifiers to the scan, so they have to be listed to count as fixed values.
constexpr std::array<std::string_view, 4> literalWords = {"true", "false", "null", "undefined"};

bool isSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

// Only ASCII letters count, so an attribute name that starts with another letter makes attributes
// give none.
bool isIdentifierStart(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') || character == '_' ||
           character == '$';
}

bool isIdentifierCharacter(char character) {
    return isIdentifierStart(character) || (character >= '0' && character <= '9');
}

std::size_t skipSpaces(std::string_view text, std::size_t index) {
    while (index < text.size() && isSpace(text[index])) {
        ++index;
    }
    return index;
}

std::size_t identifierEnd(std::string_view text, std::size_t index) {
    while (index < text.size() && isIdentifierCharacter(text[index])) {
        ++index;
    }
    return index;
}

// Just past the literal that opens at `index`; none when it does not close, or
// when it is a template literal with a substitution, which is computed.
std::optional<std::size_t> constantLiteralEnd(std::string_view text, std::size_t index) {
    const char quote = text[index];
    for (auto at = index + 1; at < text.size(); ++at) {
        // The escaped character is stepped over here and the loop moves past it. In 'a\'b' the
        // backslash is at 2, the scan resumes at 4, and the quote at 5 closes the literal, giving
        // 6. The same step keeps an escaped \${ in a template from counting as a substitution.
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == quote) {
            return at + 1;
        } else if (quote == '`' && text.substr(at, 2) == "${") {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Just past the comment that opens at `index`, or `index` when none does.
std::size_t commentEnd(std::string_view text, std::size_t index) {
    // The line break itself is left for the caller to skip as a space. A comment that does not
    // close, of either kind, runs to the end of the text.
    if (text.substr(index, 2) == "//") {
        const auto end = text.find('\n', index);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text.substr(index, 2) == "/*") {
        // Searching from index + 2 keeps the star of the opening from also serving as the star of
        // the closing.
        const auto end = text.find("*/", index + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return index;
}

// Whether the name at [start, end) of `expression` reads a value: it is not a
// member after a dot, a tag name, an attribute name, an object key, a literal
// word or a constant of the API. `previous` is the last character before it
// that is not a space.
bool readsValue(std::string_view expression, std::size_t start, std::size_t end, char previous) {
    const auto name = expression.substr(start, end - start);
    // Three dots are a spread, not a member access, so in ...rest the name rest does read a value.
    // The start < 3 test comes first because start - 3 would wrap around for a name near the
    // beginning.
    const bool afterDot =
        start > 0 && expression[start - 1] == '.' && (start < 3 || expression.substr(start - 3, 3) != "...");
    const bool tagName =
        (start > 0 && expression[start - 1] == '<') || (start > 1 && expression.substr(start - 2, 2) == "</");
    const auto next = skipSpaces(expression, end);
    // A single "=" marks an attribute, as in title="x". With "==" the name is being compared and
    // with "=>" it is a parameter, so neither is excused.
    const bool attributeName =
        next < expression.size() && expression[next] == '=' &&
        (next + 1 == expression.size() || (expression[next + 1] != '=' && expression[next + 1] != '>'));
    // The character before the name tells a key from a conditional: in {a: 1} it is "{", while in
    // x ? a : b the name a follows "?" and so reads a value.
    const bool objectKey = next < expression.size() && expression[next] == ':' && (previous == '{' || previous == ',');
    // Only a namespace followed by a dot is fixed. In Icon.Star, Icon passes here and Star passes
    // as a member, but a bare Icon or Icon[name] reads a value.
    const bool constant = std::ranges::find(constantNamespaces, name) != constantNamespaces.end() &&
                          next < expression.size() && expression[next] == '.';
    return !afterDot && !tagName && !attributeName && !objectKey && !constant &&
           std::ranges::find(literalWords, name) == literalWords.end();
}

} // namespace

// An empty list means a tag that closes without attributes, while none means the tag could not be
// read to its end, so callers have to tell the two apart.
std::optional<std::vector<RaycastJSXAttribute>> attributes(std::string_view source, std::size_t afterName) {
    std::vector<RaycastJSXAttribute> found;
    auto index = afterName;
    while (true) {
        index = skipSpaces(source, index);
        if (index >= source.size()) {
            return std::nullopt;
        }
        if (source[index] == '>' || source.substr(index, 2) == "/>") {
            return found;
        }
        if (source[index] == '{') {
            auto spread = Parser::enclosedBody(source, index + 1, '{', '}');
            if (!spread) {
                return std::nullopt;
            }
            // The body comes back without its braces, so 2 is added for them: for {...p} the body
            // has 4 characters and the index moves on by 6.
            index += spread->size() + 2;
            found.push_back({.expression = std::move(spread)});
            continue;
        }
        // Anything else here, such as a stray symbol, gives up on the whole tag rather than
        // returning part of its attributes.
        if (!isIdentifierStart(source[index])) {
            return std::nullopt;
        }
        auto nameEnd = index;
        // JSX names may hold "-" and ":", as in aria-label, which plain identifiers may not.
        while (nameEnd < source.size() &&
               (isIdentifierCharacter(source[nameEnd]) || source[nameEnd] == '-' || source[nameEnd] == ':')) {
            ++nameEnd;
        }
        RaycastJSXAttribute attribute{.name = std::string(source.substr(index, nameEnd - index))};
        index = skipSpaces(source, nameEnd);
        // Without "=" the attribute stands alone, as in <Form isLoading>, and is kept with no
        // expression.
        if (index < source.size() && source[index] == '=') {
            index = skipSpaces(source, index + 1);
            if (index >= source.size()) {
                return std::nullopt;
            }
            if (source[index] == '"' || source[index] == '\'') {
                // A JSX string has no escapes: it ends at the next quote of its kind.
                const auto close = source.find(source[index], index + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                // The quoted text is passed over and not stored, so an attribute with a quoted
                // value looks the same to the caller as one with no value.
                index = close + 1;
            } else if (source[index] == '{') {
                attribute.expression = Parser::enclosedBody(source, index + 1, '{', '}');
                if (!attribute.expression) {
                    return std::nullopt;
                }
                index += attribute.expression->size() + 2;
            } else {
                return std::nullopt;
            }
        }
        found.push_back(std::move(attribute));
    }
}

bool standsInTree(std::string_view source, std::size_t tagStart) {
    auto before = source.substr(0, tagStart);
    while (true) {
        // Layout between elements is ignored, so a tag on its own line is judged by the last
        // visible character before it.
        while (!before.empty() && isSpace(before.back())) {
            before.remove_suffix(1);
        }
        if (before.empty()) {
            return true;
        }
        // A comment child, {/* ... */}, stands between two elements.
        if (before.ends_with("*/}")) {
            // The comment is cut off from its nearest opening and the loop looks again, so several
            // comments in a row are passed over.
            const auto open = before.rfind("{/*");
            if (open == std::string_view::npos) {
                return false;
            }
            before = before.substr(0, open);
            continue;
        }
        // In <List><Item the text before Item ends in ">", so it is a child. The arrow in () =>
        // <Item also ends in ">" and is ruled out by name, and the bracket in return (<Item fails
        // the first test.
        return before.back() == '>' && !before.ends_with("=>");
    }
}

// Empty text, or text made of spaces and comments alone, has no name that reads a value and so
// counts as constant.
bool isConstant(std::string_view expression) {
    char previous = 0;
    std::size_t index = 0;
    while (index < expression.size()) {
        const char character = expression[index];
        if (isSpace(character)) {
            // Spaces and comments leave previous untouched, so a key that follows "{" and a
            // comment is still seen as a key.
            ++index;
        } else if (const auto afterComment = commentEnd(expression, index); afterComment != index) {
            index = afterComment;
        } else if (character == '"' || character == '\'' || character == '`') {
            // Taking the literal whole keeps words inside it from being read as names and a "//"
            // inside it from being read as a comment.
            const auto end = constantLiteralEnd(expression, index);
            if (!end) {
                return false;
            }
            index = *end;
            previous = character;
        } else if (character >= '0' && character <= '9') {
            // Letters are taken along with the digits, so the e of 1e5 or the x of 0x1F is not
            // mistaken for a name. For 1.5 the first step stops at the dot and the loop carries on
            // past the 5.
            index = identifierEnd(expression, index);
            while (index < expression.size() && expression[index] == '.') {
                index = identifierEnd(expression, index + 1);
            }
            // The 0 here and the a below only stand for a number and a name; readsValue compares
            // previous with "{" and "," alone.
            previous = '0';
        } else if (isIdentifierStart(character)) {
            const auto end = identifierEnd(expression, index);
            // A function's name reads a value like a variable's, which is how calls are ruled out
            // without looking for brackets.
            if (readsValue(expression, index, end, previous)) {
                return false;
            }
            index = end;
            previous = 'a';
        } else {
            previous = character;
            ++index;
        }
    }
    return true;
}

} // namespace kestrovane::RaycastJSXElements
