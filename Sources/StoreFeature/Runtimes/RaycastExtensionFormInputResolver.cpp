/*
 * Turns a form submission into the one text a command receives. Values already entered come from
 * the request's context; those still lacking are asked for through the prompts, one question at a
 * time. A submission with a template fills the values into its placeholders, while one without
 * passes on a single field's value. Throughout, a value is plain text and a list is held as lines
 * separated by line feeds, a form that the readers, the answers and the template rendering share.
 * An unknown field or an unanswered question ends the whole submission with no result.
 */
#include "StoreFeature/Runtimes/RaycastExtensionFormInputResolver.hpp"

#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Text/RegularExpression.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Analysis/RaycastSourceSearch.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

namespace kestrovane {
namespace {

using Values = RaycastExtensionFormInputResolver::Values;

// The pointer refers into the vector and lasts no longer than it does. With duplicate IDs the
// first field is found; null means there is none.
const StaticRaycastFormField* fieldNamed(const std::vector<StaticRaycastFormField>& fields, const std::string& id) {
    for (const auto& field : fields) {
        if (field.id == id) {
            return &field;
        }
    }
    return nullptr;
}

// Accepts null, so the result of fieldNamed can be passed straight in and an unknown field counts
// as holding no list.
bool holdsLists(const StaticRaycastFormField* field) {
    return field && (field->type == "tagpicker" || field->type == "file");
}

// Entries are kept as they are, blank ones included. An entry that itself contains a line feed
// reads as two when the text is split again.
std::string joinedWithLineFeeds(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        joined += (index == 0 ? "" : "\n") + lines[index];
    }
    return joined;
}

// The pieces of a text between commas and line breaks, trimmed, none empty.
std::vector<std::string> tagPieces(std::string_view text) {
    // For example "red, blue,," followed by a line "green" gives "red", "blue", "green".
    std::vector<std::string> pieces;
    for (const auto line : text::splitLines(text)) {
        for (const auto piece : text::nonEmptyPieces(line, ',')) {
            if (auto trimmed = nonEmptyTrimmed(piece)) {
                pieces.push_back(std::move(*trimmed));
            }
        }
    }
    return pieces;
}

// Reads `count` digits (at least `minimum`) at `offset`.
std::optional<int> digitsAt(std::string_view text, std::size_t& offset, std::size_t minimum, std::size_t count) {
    // The offset moves past the digits read even when there are too few of them, so a caller that
    // wants to try another layout must set it back. Callers ask for four digits at most, which
    // keeps the value well within an int.
    int value = 0;
    std::size_t read = 0;
    while (read < count && offset < text.size() && text[offset] >= '0' && text[offset] <= '9') {
        value = value * 10 + (text[offset++] - '0');
        ++read;
    }
    return read >= minimum ? std::optional(value) : std::nullopt;
}

// Moves the offset on a match and leaves it alone otherwise.
bool literalAt(std::string_view text, std::size_t& offset, char expected) {
    if (offset < text.size() && text[offset] == expected) {
        ++offset;
        return true;
    }
    return false;
}

std::optional<WallTime> utcDate(int yearValue, int monthValue, int dayValue, int hour = 0, int minute = 0,
                                int second = 0) {
    using namespace std::chrono;
    const year_month_day date{year(yearValue), month(static_cast<unsigned>(monthValue)),
                              day(static_cast<unsigned>(dayValue))};
    // The check comes before the conversion because that would roll an impossible day over:
    // 2023-02-29 would become 1 March. The year limits also keep far-off dates away from the cast
    // to WallTime's duration.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || yearValue < 1678 || yearValue > 2261) {
        return std::nullopt;
    }
    return time_point_cast<WallTime::duration>(sys_days(date) + hours(hour) + minutes(minute) + seconds(second));
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "MM/dd/yyyy" in UTC.
std::optional<WallTime> fixedFormatDate(std::string_view text) {
    std::size_t offset = 0;
    // Four digits and a '-' commit the text to the year-first layouts; if the rest does not fit,
    // the month-first layout is not tried.
    if (const auto yearValue = digitsAt(text, offset, 4, 4); yearValue && literalAt(text, offset, '-')) {
        const auto monthValue = digitsAt(text, offset, 1, 2);
        const auto dayValue = literalAt(text, offset, '-') ? digitsAt(text, offset, 1, 2) : std::nullopt;
        if (!monthValue || !dayValue) {
            return std::nullopt;
        }
        if (offset == text.size()) {
            return utcDate(*yearValue, *monthValue, *dayValue);
        }
        // Each part is read only if the one before it was, so "2024-05-01 10:00" stops at the
        // missing second ':' and gives no date. Text left over after the seconds also refuses it.
        const auto hour = literalAt(text, offset, ' ') ? digitsAt(text, offset, 1, 2) : std::nullopt;
        const auto minute = hour && literalAt(text, offset, ':') ? digitsAt(text, offset, 2, 2) : std::nullopt;
        const auto second = minute && literalAt(text, offset, ':') ? digitsAt(text, offset, 2, 2) : std::nullopt;
        return second && offset == text.size() ? utcDate(*yearValue, *monthValue, *dayValue, *hour, *minute, *second)
                                               : std::nullopt;
    }
    // The attempt above has already moved the offset: for "12/31/2024" it read "12" and stopped at
    // the '/'. Without the reset the month would be looked for there.
    offset = 0;
    const auto monthValue = digitsAt(text, offset, 1, 2);
    const auto dayValue = monthValue && literalAt(text, offset, '/') ? digitsAt(text, offset, 1, 2) : std::nullopt;
    const auto yearValue = dayValue && literalAt(text, offset, '/') ? digitsAt(text, offset, 4, 4) : std::nullopt;
    return yearValue && offset == text.size() ? utcDate(*yearValue, *monthValue, *dayValue) : std::nullopt;
}

// The matches of a pattern, none when it does not compile or its search fails.
std::optional<std::vector<RegexMatch>> searched(const std::string& pattern, std::string_view text) {
    try {
        const RegularExpression expression(pattern);
        auto matches = expression.allMatches(text);
        return matches.failed() ? std::nullopt : std::optional(matches.value());
    } catch (const RegexSyntaxError&) {
        return std::nullopt;
    }
}

// Replaces the matches from last to first, so earlier ranges stay valid.
std::string replaced(std::string text, const std::vector<RegexMatch>& matches,
                     const std::function<std::string(const RegexMatch&)>& replacement) {
    // The matches must come from this very text and be in ascending order, since their begin and
    // end index into it.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        text.replace(match->begin, match->end - match->begin, replacement(*match));
    }
    return text;
}

// Walks the IDs in order, asking for one value per call and continuing from the answer's callback,
// so just one question is open at a time. The state travels through the calls as arguments: the
// shared pointers keep the resolver, request and fields alive until the last answer, and the
// values gathered so far are moved along.
void resolveTemplateIDs(std::shared_ptr<const RaycastExtensionFormInputResolver> resolver,
                        std::shared_ptr<const ExtensionRuntimeRequest> request,
                        std::shared_ptr<const std::vector<StaticRaycastFormField>> fields,
                        std::vector<std::string> pendingIDs, std::size_t index, Values values,
                        OnceCallable<void(std::optional<std::string>)> completion) {
    // Skips fields that already have a value, which also covers an ID listed twice: its first
    // answer serves both.
    while (index < pendingIDs.size() && values.contains(pendingIDs[index])) {
        ++index;
    }
    if (index == pendingIDs.size()) {
        // Throws if the key is absent, so this relies on resolvedInput having found the template
        // before it starts the walk.
        completion(RaycastExtensionFormInputResolver::renderTemplate(request->context.at("submitTemplate"), values));
        return;
    }
    const auto* field = fieldNamed(*fields, pendingIDs[index]);
    if (!field) {
        completion(std::nullopt);
        return;
    }
    // Copied out because pendingIDs is moved into the callback below, which still needs the ID to
    // store the answer.
    const auto id = pendingIDs[index];
    resolver->prompt(*field, request->displayName,
                     [resolver, request, fields, pendingIDs = std::move(pendingIDs), index, values = std::move(values),
                      id, completion = std::move(completion)](std::optional<std::string> answer) mutable {
                         // One unanswered question drops the whole submission; the template is not
                         // rendered with part of its values.
                         if (!answer) {
                             completion(std::nullopt);
                             return;
                         }
                         values[id] = std::move(*answer);
                         resolveTemplateIDs(std::move(resolver), std::move(request), std::move(fields),
                                            std::move(pendingIDs), index + 1, std::move(values), std::move(completion));
                     });
}

} // namespace

// A non-empty submitTemplate takes precedence over submitFieldID. The completion may be called
// before this returns, when nothing has to be asked, or later from a prompt's answer.
void RaycastExtensionFormInputResolver::resolvedInput(const ExtensionRuntimeRequest& request,
                                                      OnceCallable<void(std::optional<std::string>)> completion) const {
    auto fields = std::make_shared<const std::vector<StaticRaycastFormField>>(formFields(request));
    auto values = formValues(request);
    if (const auto templateText = ExtensionRuntimeContext::value(request, "submitTemplate");
        templateText && !templateText->empty()) {
        // The order of the IDs is the order of the questions.
        std::vector<std::string> ids;
        for (const auto piece :
             text::nonEmptyPieces(ExtensionRuntimeContext::value(request, "submitFieldIDs").value_or(""), ',')) {
            ids.emplace_back(piece);
        }
        // The resolver and the request are copied into shared objects because answers may arrive
        // after this call has returned and the caller's request is gone.
        resolveTemplateIDs(std::make_shared<const RaycastExtensionFormInputResolver>(*this),
                           std::make_shared<const ExtensionRuntimeRequest>(request), std::move(fields), std::move(ids),
                           0, std::move(values), std::move(completion));
        return;
    }
    const auto fieldID = ExtensionRuntimeContext::value(request, "submitFieldID").value_or("");
    // A value that is present is passed on even when it is blank; a question is asked only when
    // the form sent none for this field.
    if (const auto value = values.find(fieldID); value != values.end()) {
        completion(value->second);
        return;
    }
    const auto* field = fieldNamed(*fields, fieldID);
    if (!field) {
        completion(std::nullopt);
        return;
    }
    prompt(*field, request.displayName, std::move(completion));
}

void RaycastExtensionFormInputResolver::prompt(const StaticRaycastFormField& field, const std::string& title,
                                               OnceCallable<void(std::optional<std::string>)> completion) const {
    // Without a way to ask, the result is the same as for an unanswered question, so callers need
    // no separate case.
    if (!prompts.ask) {
        completion(std::nullopt);
        return;
    }
    // The field is captured by value: the caller's list of fields may be gone by the time the
    // answer arrives. The answer is then brought into the stored form before it is handed on.
    prompts.ask(promptFor(field, title),
                [field, completion = std::move(completion)](std::optional<std::string> answer) mutable {
                    completion(answer ? std::optional(valueFromAnswer(field, *answer)) : std::nullopt);
                });
}

// Absent or undecodable fields give an empty list, and each later lookup in it then finds nothing.
std::vector<StaticRaycastFormField>
RaycastExtensionFormInputResolver::formFields(const ExtensionRuntimeRequest& request) {
    const auto text = ExtensionRuntimeContext::value(request, "fieldsJSON");
    return text ? decodedStaticRaycastFormFields(*text).value_or(std::vector<StaticRaycastFormField>{})
                : std::vector<StaticRaycastFormField>{};
}

// Reads the values the form sent along. With a tag picker "tags", the object {"tags":
// "[\"a\",\"b\"]", "n": 3, "ok": true, "x": null} gives "a" and "b" on two lines, "3" and "true".
// The null is left out, as are objects and mixed arrays, so such a field counts as not filled in
// and may be asked for.
RaycastExtensionFormInputResolver::Values
RaycastExtensionFormInputResolver::formValues(const ExtensionRuntimeRequest& request) {
    Values values;
    const auto text = ExtensionRuntimeContext::value(request, "formValuesJSON");
    if (!text) {
        return values;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an object and so ends in the empty result below.
    const auto object = nlohmann::json::parse(*text, nullptr, false);
    if (!object.is_object()) {
        return values;
    }
    const auto fields = formFields(request);
    for (const auto& [key, member] : object.items()) {
        if (member.is_string()) {
            auto value = member.get<std::string>();
            // Lists of tags and files arrive as a JSON array written into the text.
            if (holdsLists(fieldNamed(fields, key))) {
                value = linesOfJSONArray(value).value_or(std::move(value));
            }
            values[key] = std::move(value);
        } else if (member.is_boolean()) {
            values[key] = member.get<bool>() ? "true" : "false";
        } else if (member.is_number()) {
            values[key] = member.dump();
        } else if (member.is_array() &&
                   std::all_of(member.begin(), member.end(), [](const auto& e) { return e.is_string(); })) {
            // An empty array passes the test above too and is stored as a blank value, so its
            // field counts as filled in.
            values[key] = joinedWithLineFeeds(member.get<std::vector<std::string>>());
        }
    }
    return values;
}

// The order of the cases matters: a tag picker has options as well and must be recognised before
// they make it a choice, and a field of another type that has options becomes a choice whatever
// its type says.
RuntimePrompt RaycastExtensionFormInputResolver::promptFor(const StaticRaycastFormField& field,
                                                           const std::string& title) {
    RuntimePrompt prompt{.messageText = title, .informativeText = field.title, .primaryButtonTitle = "Submit"};
    if (field.type == "tagpicker") {
        prompt.kind = RuntimePrompt::Kind::tags;
        prompt.placeholder = field.placeholder;
        // Without a placeholder of its own the field shows its option titles, such as "Red, Blue",
        // as a hint of what can be entered.
        if (prompt.placeholder.empty()) {
            for (const auto& option : field.options) {
                prompt.placeholder += (prompt.placeholder.empty() ? "" : ", ") + option.title;
            }
        }
        if (field.defaultValue) {
            // The default may be a JSON array of texts or plain lines; both end up as one token
            // per non-blank line.
            const auto lines = linesOfJSONArray(*field.defaultValue).value_or(*field.defaultValue);
            for (const auto line : text::splitLines(lines)) {
                if (auto token = nonEmptyTrimmed(line)) {
                    prompt.initialTokens.push_back(std::move(*token));
                }
            }
        }
    } else if (!field.options.empty()) {
        prompt.kind = RuntimePrompt::Kind::choice;
        for (std::size_t index = 0; index < field.options.size(); ++index) {
            prompt.options.push_back({field.options[index].title, field.options[index].value});
        }
        // Picks the first option whose value, not title, equals the default; without a match the
        // prompt's selection is left untouched.
        for (std::size_t index = 0; field.defaultValue && index < field.options.size(); ++index) {
            if (field.options[index].value == *field.defaultValue) {
                prompt.selectedOption = index;
                break;
            }
        }
    } else if (field.type == "checkbox") {
        prompt.kind = RuntimePrompt::Kind::checkbox;
        prompt.checkboxTitle = field.title;
        // The comparison holds for a recognised yes alone; an absent or unclear default leaves the
        // box unchecked.
        prompt.checked = checkboxValue(field.defaultValue) == true;
    } else if (field.type == "date") {
        prompt.kind = RuntimePrompt::Kind::date;
        prompt.initialDate = parseDate(field.defaultValue);
    } else if (field.type == "file") {
        // Replaces the prompt built above as a whole: the field's title becomes the message, and
        // the title passed in is not shown.
        prompt = {
            .kind = RuntimePrompt::Kind::fileOrFolder, .messageText = field.title, .primaryButtonTitle = "Choose"};
    } else {
        // Field types not handled above end here as a plain text prompt.
        prompt.kind = field.type == "password" ? RuntimePrompt::Kind::secureText : RuntimePrompt::Kind::text;
        prompt.placeholder = field.placeholder;
        prompt.initialText = field.defaultValue.value_or("");
    }
    return prompt;
}

// Takes the kind from promptFor, so an answer is read the same way its question was asked; the
// title has no effect on the kind and is left empty.
std::string RaycastExtensionFormInputResolver::valueFromAnswer(const StaticRaycastFormField& field,
                                                               const std::string& answer) {
    switch (promptFor(field, {}).kind) {
    case RuntimePrompt::Kind::tags:
        // The answer "a, b" is stored as two lines, the form in which joinedLines reads lists.
        return joinedWithLineFeeds(tagPieces(answer));
    case RuntimePrompt::Kind::text:
    case RuntimePrompt::Kind::secureText:
        return text::trimmed(answer);
    default:
        return answer;
    }
}

// ISO 8601 is tried first, then the fixed layouts; text that neither can read gives no date, just
// like a blank one.
std::optional<WallTime> RaycastExtensionFormInputResolver::parseDate(const std::optional<std::string>& text) {
    const auto trimmed = text ? nonEmptyTrimmed(*text) : std::nullopt;
    if (!trimmed) {
        return std::nullopt;
    }
    if (auto date = dateFromIso8601(*trimmed)) {
        return date;
    }
    return fixedFormatDate(*trimmed);
}

// Three results: yes, no, and none for absent or unknown words. Case and surrounding space do not
// matter, so " Yes " is true.
std::optional<bool> RaycastExtensionFormInputResolver::checkboxValue(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const auto word = text::lowercased(text::trimmed(*text));
    for (const auto* yes : {"true", "1", "yes", "on"}) {
        if (word == yes) {
            return true;
        }
    }
    for (const auto* no : {"false", "0", "no", "off"}) {
        if (word == no) {
            return false;
        }
    }
    return std::nullopt;
}

// Fills JavaScript-style placeholders. With title "Hi", both ${values.title} and
// ${values["title"]} become "Hi"; with tags "a" and "b" on two lines, ${values.tags.join(" + ")}
// becomes "a + b". The name before the accessor can be any plain identifier. Placeholders of
// fields without a value stay in the text as they are.
std::string RaycastExtensionFormInputResolver::renderTemplate(std::string_view templateText, const Values& values) {
    // The prefix opens a group that both suffixes close, so these pieces form a valid pattern only
    // when put together around the accessors. The group makes the suffix apply to each of the
    // alternatives.
    static constexpr std::string_view prefix = R"re(\$\{\s*[A-Za-z_$][A-Za-z0-9_$]*\s*(?:)re";
    static constexpr std::string_view joinSuffix =
        R"re()\s*\.\s*join\s*\(\s*(?:"([^"]*)"|'([^']*)'|`([^`]*)`)?\s*\)\s*\})re";
    static constexpr std::string_view plainSuffix = R"re()\s*\})re";
    std::string text(templateText);
    for (const auto& entry : values) {
        // Named, not a structured binding: clang 14 cannot capture those in the lambdas below.
        const auto& value = entry.second;
        // A field ID is arbitrary text, so characters such as '.' or '+' in it are escaped to
        // match themselves.
        const auto literal = escapedPatternLiteral(entry.first);
        const auto accessors = std::string(R"re(\.\s*)re") + literal + R"re(|\[\s*(?:")re" + literal + R"re("|')re" +
                               literal + R"re(')\s*\])re";
        // A pattern that fails to compile or search leaves the text unchanged and the rendering
        // goes on.
        if (const auto joins = searched(std::string(prefix) + accessors + std::string(joinSuffix), text)) {
            text = replaced(std::move(text), *joins, [&value](const RegexMatch& match) {
                // JavaScript's join uses a comma when it is called without a separator. The three
                // quote styles have a capture group each, and the one that took part in the match
                // supplies the text.
                std::string separator = ",";
                for (std::size_t group = 1; group < match.groups.size(); ++group) {
                    if (match.groups[group]) {
                        separator = *match.groups[group];
                        break;
                    }
                }
                return joinedLines(value, separator);
            });
        }
        // Searches the text anew, since the replacements above have shifted its positions. The
        // value goes in literally, so a '$' in it is not read as a group reference.
        if (const auto plain = searched(std::string(prefix) + accessors + std::string(plainSuffix), text)) {
            text = replaced(std::move(text), *plain, [&value](const RegexMatch&) { return value; });
        }
    }
    return text;
}

// Lines are trimmed and blank ones dropped: "a", " b " and a blank line with the separator ", "
// give "a, b". If no line has content, the value is returned unchanged.
std::string RaycastExtensionFormInputResolver::joinedLines(std::string_view value, std::string_view separator) {
    std::string joined;
    bool any = false;
    for (const auto line : text::splitLines(value)) {
        if (auto trimmed = nonEmptyTrimmed(line)) {
            joined += (any ? std::string(separator) : std::string()) + *trimmed;
            any = true;
        }
    }
    return any ? joined : std::string(value);
}

// Gives nothing unless the text is an array made up of strings, so callers can fall back to the
// original text. A single number among the strings refuses the whole array rather than losing an
// entry.
std::optional<std::string> RaycastExtensionFormInputResolver::linesOfJSONArray(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (const auto& element : document) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        lines.push_back(element.get<std::string>());
    }
    return joinedWithLineFeeds(lines);
}

} // namespace kestrovane
