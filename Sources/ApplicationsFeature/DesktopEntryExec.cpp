/*
 * Turns an Exec value into a program and a list of argument templates, then fills those templates
 * in for each launch. Parsing splits the text on unquoted blanks and keeps every argument as a run
 * of text and field-code pieces, so values inserted later are never split or unquoted again. A
 * target with spaces therefore remains one argument. Malformed input is rejected during parsing,
 * and expansion has no failure result.
 */
#include "ApplicationsFeature/DesktopEntryExec.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"

#include <string_view>

namespace kestrovane {
namespace {

// Codes that are kept for expansion. A code outside this list, such as %d, is consumed without
// leaving a piece.
constexpr std::string_view knownCodes = "fFuUick";

} // namespace

// Walks the text once, with quoted and inArgument as its state. For example, "/opt/My App/run" in
// quotes followed by --file=%f %U gives that path as the program, then one argument of the text
// --file= plus code f, and one of code U alone.
std::optional<DesktopEntryExec> DesktopEntryExec::parse(std::string_view exec) {
    // The value's general string escapes are undone before quoting is looked at, so the two layers
    // must stay in this order. A raw \\$ inside quotes first becomes \$ and then a plain dollar
    // sign.
    const auto text = unescapedDesktopEntryString(exec);
    std::vector<Argument> arguments;
    Argument current;
    bool inArgument = false;
    bool quoted = false;

    // Extends the last text piece, or starts a new one at the beginning of an argument or after a
    // field code. Neighbouring characters thus share one piece, which the program check at the end
    // relies on.
    auto appendText = [&current](char character) {
        if (current.empty() || !std::holds_alternative<std::string>(current.back())) {
            current.emplace_back(std::string());
        }
        std::get<std::string>(current.back()) += character;
    };

    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (quoted) {
            if (character == '"') {
                quoted = false;
            } else if (character == '\\') {
                if (index + 1 == text.size() ||
                    std::string_view("\"`$\\").find(text[index + 1]) == std::string_view::npos) {
                    return std::nullopt;
                }
                appendText(text[++index]);
            } else {
                // A percent sign inside quotes ends up here too, so field codes are recognised
                // only outside quotes.
                appendText(character);
            }
            continue;
        }
        if (character == ' ' || character == '\t' || character == '\n') {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
            continue;
        }
        inArgument = true;
        if (character == '"') {
            quoted = true;
        } else if (character == '%' && index + 1 < text.size()) {
            // A percent sign that ends the text has no code after it and falls through to the last
            // branch as a literal character.
            const char code = text[++index];
            if (code == '%') {
                appendText('%');
            } else if (knownCodes.find(code) != std::string_view::npos) {
                current.emplace_back(FieldCode{code});
            }
            // Deprecated and unknown codes are dropped, never passed on as literal text.
        } else {
            appendText(character);
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    // The program has to be exactly one text piece. A line starting with %f, or a name such as
    // app%f, is refused, while app%%x passes because %% joins the surrounding text.
    if (arguments.empty() || arguments.front().size() != 1 ||
        !std::holds_alternative<std::string>(arguments.front().front())) {
        return std::nullopt;
    }
    DesktopEntryExec result;
    result.program_ = std::get<std::string>(arguments.front().front());
    result.arguments_.assign(std::make_move_iterator(arguments.begin() + 1), std::make_move_iterator(arguments.end()));
    return result;
}

const std::string& DesktopEntryExec::program() const {
    return program_;
}

// The program is repeated as the first element, as an argument vector expects, so the result is
// never empty.
std::vector<std::string> DesktopEntryExec::arguments(const DesktopEntryExecContext& context) const {
    std::vector<std::string> result{program_};
    for (const auto& argument : arguments_) {
        expand(argument, context, result);
    }
    return result;
}

// Appends what one argument becomes. A lone code for targets or the icon is settled in the first
// switch, while %c, %k and mixed arguments go on to be joined into a single string.
void DesktopEntryExec::expand(const Argument& argument, const DesktopEntryExecContext& context,
                              std::vector<std::string>& into) {
    // A code standing alone may become several arguments or none at all.
    if (argument.size() == 1 && std::holds_alternative<FieldCode>(argument.front())) {
        switch (std::get<FieldCode>(argument.front()).code) {
        case 'F':
        case 'U':
            into.insert(into.end(), context.targets.begin(), context.targets.end());
            return;
        case 'f':
        case 'u':
            if (!context.targets.empty()) {
                into.push_back(context.targets.front());
            }
            return;
        case 'i':
            if (!context.icon.empty()) {
                into.push_back("--icon");
                into.push_back(context.icon);
            }
            return;
        default:
            break;
        }
    }
    // Tracks whether any piece contributed, which is not the same as text being empty: a lone %c
    // with an empty name still yields an empty argument.
    std::string text;
    bool empty = true;
    for (const auto& piece : argument) {
        if (const auto* literal = std::get_if<std::string>(&piece)) {
            text += *literal;
            empty = false;
            continue;
        }
        switch (std::get<FieldCode>(piece).code) {
        case 'f':
        case 'F':
        case 'u':
        case 'U':
            // Inside a larger argument even F and U take only the first target, as the result must
            // stay one string. With targets a and b, --file=%F becomes --file=a, and with none it
            // becomes --file=.
            if (!context.targets.empty()) {
                text += context.targets.front();
                empty = false;
            }
            break;
        case 'c':
            text += context.name;
            empty = false;
            break;
        case 'k':
            text += context.desktopFilePath;
            empty = false;
            break;
        case 'i':
            // An embedded icon code inserts the bare value, without the --icon option that a lone
            // %i adds.
            text += context.icon;
            empty = false;
            break;
        default:
            break;
        }
    }
    // Nothing is added for an argument without a contribution, such as %f%u with no targets or a
    // dropped code standing alone.
    if (!empty) {
        into.push_back(std::move(text));
    }
}

} // namespace kestrovane
