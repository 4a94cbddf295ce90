/*
 * Judges a translation by searching the source for signs of anything it would lose. Hooks, pushes,
 * storage and launch or preference input rule out every kind of translation at once; what is left
 * is checked according to the translation's type. Rows and form fields must agree in number with
 * the translation, stand in the element tree and carry literal attributes, and a detail must be
 * the only one. Forms go further: the code of their submit handlers is located and read call by
 * call. An attribute list or handler body that cannot be read makes the answer false.
 */
#include "StoreFeature/Analysis/RaycastTranslationFidelity.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "StoreFeature/Analysis/RaycastJSXElements.hpp"
#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"

#include <algorithm>
#include <array>

namespace kestrovane {
namespace {

using Parser = RaycastJavaScriptSourceParser;

// A call of any hook: React's own, the utilities module's, the extension's.
constexpr std::string_view hookCall = R"(\buse[A-Z][A-Za-z0-9_$]*\s*(?:<[^<>()]*>)?\s*\()";
// The navigation's push, not an array's.
constexpr std::string_view pushCall = R"((?<![A-Za-z0-9_$.])push\s*\()";
// Closing tags start with `</` and are not matched, so each element counts once.
constexpr std::string_view itemTag = R"(<(?:List|Grid)\.Item\b)";
// The view itself, not one of its parts (List.Item, Detail.Metadata).
constexpr std::string_view listTag = R"(<(?:List|Grid)(?![A-Za-z0-9_$.]))";
constexpr std::string_view detailTag = R"(<Detail(?![A-Za-z0-9_$.]))";
// The final lookahead keeps parts of a field, such as `<Form.Dropdown.Item`, from being counted as
// fields of their own.
constexpr std::string_view formFieldTag =
    R"(<Form\.(?:TextField|TextArea|PasswordField|SearchBar|Checkbox|DatePicker|Dropdown|TagPicker|FilePicker)\b(?!\.))";
// An action element; the group names its kind, none for a bare custom action.
constexpr std::string_view actionTag = R"(<Action(?:\.([A-Za-z]+))?\b)";
// Captures the whole member chain as one callee, and leaves `new` outside the group, so `new
// Date(` yields `Date`.
constexpr std::string_view calleePattern =
    R"((?:\bnew\s+)?([A-Za-z_$][A-Za-z0-9_$]*(?:\s*\??\.\s*[A-Za-z_$][A-Za-z0-9_$]*)*)\s*\()";

// What a submit handler may call and still only copy a field.
constexpr std::array<std::string_view, 5> copyingCalls = {"Clipboard.copy", "showHUD", "showToast", "popToRoot",
                                                          "closeMainWindow"};
// Words the callee pattern takes for calls.
constexpr std::array<std::string_view, 10> keywords = {"if",     "for",   "while", "switch", "catch",
                                                       "return", "async", "await", "typeof", "function"};

bool isOneOf(const std::ranges::input_range auto& names, std::string_view name) {
    return std::ranges::find(names, name) != std::ranges::end(names);
}

// A member chain as written, without blanks and optional-chaining marks.
std::string compactCallee(std::string_view written) {
    // Makes differently written chains comparable with the names in `copyingCalls`: `Clipboard ?.
    // copy` becomes `Clipboard.copy`.
    std::string name;
    for (const char character : written) {
        if (character != ' ' && character != '\t' && character != '\n' && character != '\r' && character != '?') {
            name.push_back(character);
        }
    }
    return name;
}

// The body of a function written as text: an arrow's block or expression, or
// the block after a function's parameter list. An expression body ends with its
// statement.
std::optional<std::string> functionBody(std::string_view function) {
    auto text = Parser::trimmed(function);
    // Removed first so that the tests below see `function` or the opening parenthesis at the
    // start.
    if (text.starts_with("async")) {
        text = Parser::trimmed(std::string_view(text).substr(5));
    }
    if (text.starts_with("function")) {
        const auto open = text.find('(');
        const auto parameters =
            open == std::string::npos ? std::nullopt : Parser::enclosedBody(text, open + 1, '(', ')');
        // The 2 stands for the two parentheses: in `function f(a) { x }` the opening one is at 10
        // and the parameters have length 1, so the search starts at 13, just past the closing one.
        // Starting there keeps the brace of a destructured parameter from being taken for the
        // body.
        const auto brace = parameters ? text.find('{', open + parameters->size() + 2) : std::string::npos;
        return brace == std::string::npos ? std::nullopt : Parser::enclosedBody(text, brace + 1, '{', '}');
    }
    // Stays 0 for an arrow with a bare parameter, such as `values => ...`. After a parenthesised
    // list the search starts behind it, so an arrow inside a default value is not mistaken for the
    // function's own.
    std::size_t afterParameters = 0;
    if (text.starts_with('(')) {
        const auto parameters = Parser::enclosedBody(text, 1, '(', ')');
        if (!parameters) {
            return std::nullopt;
        }
        afterParameters = parameters->size() + 2;
    }
    const auto arrow = text.find("=>", afterParameters);
    // `npos` covers both a text without an arrow and one with nothing but blanks after it.
    const auto start = arrow == std::string::npos ? std::string::npos : text.find_first_not_of(" \t\r\n", arrow + 2);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    if (text[start] == '{') {
        return Parser::enclosedBody(text, start + 1, '{', '}');
    }
    const auto end = text.find_first_of(";\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

RaycastTranslationFidelity::RaycastTranslationFidelity()
    : RaycastTranslationFidelity(std::make_shared<const RaycastSourceSearch>()) {}

// `inputs_` is built from the member, not the parameter, which has been moved from by then. This
// relies on `search_` being declared before `inputs_` in the class.
RaycastTranslationFidelity::RaycastTranslationFidelity(std::shared_ptr<const RaycastSourceSearch> search)
    : search_(std::move(search)), inputs_(search_) {}

bool RaycastTranslationFidelity::keepsEverything(std::string_view entrySource,
                                                 const StoreExtensionCommandAnalysis& analysis,
                                                 const RaycastGenericTranslation& translation) const {
    // Tested before the visit because these findings rule out a translation of any type.
    if (runsDynamicCode(entrySource, analysis) || inputs_.readsLaunchInput(entrySource) ||
        inputs_.usesPreferenceValues(entrySource)) {
        return false;
    }
    // Either sign is enough, since an attribute such as `actions={panel}` can refer to a panel
    // defined elsewhere. Items and details fail on it outright, while a form has its actions
    // examined one by one.
    const bool hasActions = mentions(entrySource, "<Action") || search_->firstMatch(R"(\bactions\s*=)", entrySource);
    return std::visit(Overloaded{
                          [&](const std::vector<StaticRaycastItem>& items) {
                              return !hasActions && keepsItems(entrySource, items.size());
                          },
                          [&](const StaticRaycastDetail&) { return !hasActions && keepsDetail(entrySource); },
                          [&](const StaticRaycastForm& form) { return keepsForm(entrySource, form); },
                          // Its rows come from the fetched answer, drawn the way the source draws them.
                          [](const StaticRaycastRemoteJSONList&) { return false; },
                      },
                      translation);
}

// One hit is enough. Pushed views and storage are looked for in both the analysis and the entry
// text, hooks and `push` calls in the entry text only.
bool RaycastTranslationFidelity::runsDynamicCode(std::string_view source,
                                                 const StoreExtensionCommandAnalysis& analysis) const {
    return isOneOf(analysis.providerActions, "Action.Push") || isOneOf(analysis.providerActions, "LocalStorage") ||
           mentions(source, "Action.Push") || mentions(source, "LocalStorage") ||
           search_->firstMatch(std::string(hookCall), source) || search_->firstMatch(std::string(pushCall), source);
}

std::size_t RaycastTranslationFidelity::count(const std::string& pattern, std::string_view source) const {
    return search_->allMatches(pattern, source).size();
}

bool RaycastTranslationFidelity::keepsItems(std::string_view source, std::size_t translatedItems) const {
    // A row whose title is not a literal is left out of the translation, and the
    // rows of only one list show at a time.
    const auto rows = std::string(itemTag);
    // Three row tags against two translated items fail on the count alone. Having no list tag is
    // accepted; having two is not. With no rows on either side, the last two checks hold
    // trivially.
    return count(rows, source) == translatedItems && count(std::string(listTag), source) <= 1 &&
           standInTree(rows, source) && showLiterals(rows, source);
}

// Demands exactly one element, because with two the source would choose between them at run time.
// Unlike rows and fields, its position in the tree is not tested.
bool RaycastTranslationFidelity::keepsDetail(std::string_view source) const {
    const auto detail = std::string(detailTag);
    return count(detail, source) == 1 && showLiterals(detail, source);
}

// Passes the offset of the tag's `<`, whereas the attribute check below starts from the end of the
// matched tag name.
bool RaycastTranslationFidelity::standInTree(const std::string& tagPattern, std::string_view source) const {
    return std::ranges::all_of(search_->allMatches(tagPattern, source), [&](const RegexMatch& element) {
        return RaycastJSXElements::standsInTree(source, element.begin);
    });
}

bool RaycastTranslationFidelity::showLiterals(const std::string& tagPattern, std::string_view source) const {
    return std::ranges::all_of(search_->allMatches(tagPattern, source), [&](const RegexMatch& element) {
        const auto attributes = RaycastJSXElements::attributes(source, element.end);
        // An attribute without a name fails, one without an expression passes, and one with an
        // expression passes only if that is constant. The first failing attribute settles the
        // result for the whole source.
        return attributes && std::ranges::all_of(*attributes, [](const RaycastJSXAttribute& attribute) {
                   return attribute.name == "key" ||
                          (!attribute.name.empty() &&
                           (!attribute.expression || RaycastJSXElements::isConstant(*attribute.expression)));
               });
    });
}

bool RaycastTranslationFidelity::keepsForm(std::string_view source, const StaticRaycastForm& form) const {
    const auto fields = std::string(formFieldTag);
    if (count(fields, source) != form.fields.size() || !standInTree(fields, source) || !showLiterals(fields, source)) {
        return false;
    }
    for (const auto& action : search_->allMatches(std::string(actionTag), source)) {
        // A bare `<Action` leaves the group unset, which differs from "SubmitForm" and so fails
        // like any other kind. `<ActionPanel` is not matched at all, as no word boundary follows
        // `<Action` there.
        if (action.groups.size() < 2 || action.groups[1] != "SubmitForm") {
            return false;
        }
    }
    return submitsCopyOf(source, form.submit.fieldID);
}

// Looks at each submit element in turn, finds its `onSubmit` expression, resolves that to a
// function body and has the body checked. One handler that does more than copy fails the form; a
// form without submit elements passes.
bool RaycastTranslationFidelity::submitsCopyOf(std::string_view source, const std::string& fieldID) const {
    const auto submits = search_->allMatches(R"(<Action\.SubmitForm\b)", source);
    for (std::size_t index = 0; index < submits.size(); ++index) {
        // The slice stops at the next submit element, so a handler belonging to that one is not
        // credited to this one.
        const auto end = index + 1 < submits.size() ? submits[index + 1].begin : source.size();
        const auto element = source.substr(submits[index].end, end - submits[index].end);
        const auto handler = search_->firstMatch(R"(\bonSubmit\s*=\s*\{)", element);
        if (!handler) {
            continue; // a submit that does nothing loses nothing
        }
        // The match ends just past the opening brace, which is where the enclosed text begins; the
        // offset is relative to `element`, not to `source`.
        const auto expression = Parser::enclosedBody(element, handler->end, '{', '}');
        if (!expression) {
            return false;
        }
        const auto name = Parser::trimmed(*expression);
        std::optional<std::string> body;
        // A bare name refers to a function defined elsewhere in the source, looked up first as a
        // declaration and then as a variable. Anything else is read as an inline function.
        if (search_->firstMatch(R"(^[A-Za-z_$][A-Za-z0-9_$]*$)", name)) {
            const auto escaped = escapedPatternLiteral(name);
            if (const auto declared = search_->firstMatch(R"(\bfunction\s+)" + escaped + R"(\s*\()", source)) {
                // Starts at the match's beginning so that `functionBody` sees the `function`
                // keyword; for a variable it starts at the match's end, where the assigned value
                // begins.
                body = functionBody(source.substr(declared->begin));
            } else if (const auto bound = search_->firstMatch(
                           R"(\b(?:const|let|var)\s+)" + escaped + R"(\s*(?::[^=]+)?=\s*)", source)) {
                body = functionBody(source.substr(bound->end));
            }
        } else {
            body = functionBody(name);
        }
        // A name with no definition in this source, such as an imported handler, leaves the body
        // empty and is refused.
        if (!body || !onlyCopies(*body, fieldID)) {
            return false;
        }
    }
    return true;
}

// Accepts a body whose calls are all in `copyingCalls` and which copies the field at least once.
// For the field `name`, `Clipboard.copy(values.name); showHUD("Done")` passes; `showHUD("Done")`
// alone fails because nothing is copied, and adding `save(values)` fails at that call.
bool RaycastTranslationFidelity::onlyCopies(std::string_view handlerBody, const std::string& fieldID) const {
    const auto escaped = escapedPatternLiteral(fieldID);
    // Three spellings count as the field: `values.name`, `values["name"]` and plain `name`. The
    // anchors refuse anything around them, such as `values.name + "!"`.
    const auto fieldAccess = R"(^(?:[A-Za-z_$][A-Za-z0-9_$]*\s*(?:\.\s*)" + escaped + R"(|\[\s*["'])" + escaped +
                             R"(["']\s*\])|)" + escaped + ")$";
    bool copies = false;
    for (const auto& call : search_->allMatches(std::string(calleePattern), handlerBody)) {
        const auto callee = compactCallee(call.groups[1].value_or(""));
        // Without this skip, `if (` would look like a call to an unlisted function and reject the
        // handler.
        if (isOneOf(keywords, callee)) {
            continue;
        }
        if (!isOneOf(copyingCalls, callee)) {
            return false;
        }
        if (callee == "Clipboard.copy") {
            // Reading starts just past the opening parenthesis. Only the first argument has to be
            // the field; further ones are not examined.
            const auto arguments = Parser::argumentList(handlerBody, call.end);
            if (!arguments || arguments->empty() || !search_->firstMatch(fieldAccess, arguments->front())) {
                return false;
            }
            copies = true;
        }
    }
    return copies;
}

} // namespace kestrovane
