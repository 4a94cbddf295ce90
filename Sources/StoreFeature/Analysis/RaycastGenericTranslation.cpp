/*
 * Pulls literal values out of a command's source by pattern search and assembles them into one
 * native description, without parsing or running the code. The translation method tries four
 * recognisers in a fixed order and hands back the first that yields something. Each recogniser
 * picks out a call or element and has its values read as decoded literals, and a value that is
 * computed counts as missing. The search object is shared and const, and nothing else is kept
 * between calls.
 */
#include "StoreFeature/Analysis/RaycastGenericTranslation.hpp"
#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"

namespace kestrovane {

// Copies of a translator share the search made here, since only the pointer to it is copied.
RaycastGenericTranslator::RaycastGenericTranslator() : search_(std::make_shared<const RaycastSourceSearch>()) {}

RaycastGenericTranslator::RaycastGenericTranslator(std::shared_ptr<const RaycastSourceSearch> search)
    : search_(std::move(search)) {}

namespace {

// The text of the first group of `match` that took part. Groups from
// `decodedFrom` on hold JavaScript string literals, whose escapes are decoded;
// the ones before it hold JSX attribute strings, which have no escapes.
std::optional<std::string> literalValue(const std::optional<RegexMatch>& match, std::size_t decodedFrom) {
    if (!match) {
        return std::nullopt;
    }
    // Captures are counted from 1. The test is whether a group is present, not whether it holds
    // text, so an empty literal can be a value.
    for (std::size_t index = 1; index < match->groups.size(); ++index) {
        if (const auto& text = match->groups[index]) {
            return index < decodedFrom ? *text : RaycastJavaScriptSourceParser::decodeStringLiteral(*text);
        }
    }
    return std::nullopt;
}

// A template literal whose text has no substitution, so it reads the same every time.
constexpr std::string_view constantTemplatePattern = R"(`((?:\\.|\$(?!\{)|[^`\\$])*)`)";

} // namespace

// The value of the first attribute `name` written as a literal: a JSX string in
// either quote, or one JavaScript string literal in braces. Each literal ends at
// its own closing quote, so a title may hold the other quote or an escaped one.
std::optional<std::string> RaycastGenericTranslator::attributeValue(std::string_view name,
                                                                    std::string_view text) const {
    // Five groups, of which one takes part: 1 and 2 are the JSX strings, 3 to 5 the braced
    // double-quoted, single-quoted and template literals. For title={'It\'s'} group 4 matches, and
    // since 4 is not below 3 its escape is decoded to give It's.
    static const std::string value = R"re(\s*=\s*(?:"([^"]*)"|'([^']*)'|\{\s*(?:)re" + quotedLiteralPattern('"') + "|" +
                                     quotedLiteralPattern('\'') + "|" + std::string{constantTemplatePattern} +
                                     R"()\s*\}))";
    // The word boundary keeps a search for title from matching inside subtitle. The 3 must stay in
    // step with the group order in the pattern above.
    return literalValue(search_->firstMatch(R"(\b)" + escapedPatternLiteral(name) + value, text), 3);
}

std::optional<StaticRaycastRemoteJSONList> RaycastGenericTranslator::remoteList(std::string_view sourcePath,
                                                                                std::string_view source) const {
    if (!mentions(source, "useFetch") || !mentions(source, "<List")) {
        return std::nullopt;
    }
    // The type argument between angle brackets is optional. Only a quoted first argument matches,
    // so a call given a variable or a template literal is not taken as an address.
    static const std::string call =
        R"(useFetch\s*(?:<[^>]+>)?\s*\(\s*(?:)" + quotedLiteralPattern('"') + "|" + quotedLiteralPattern('\'') + ")";
    auto url = literalValue(search_->firstMatch(call, source), 1);
    // Without a usable address this gives none, which lets translation go on to the static forms.
    if (!url || url->empty()) {
        return std::nullopt;
    }
    // The method, kind and three paths are constants; how the source itself reads the response
    // plays no part in them.
    return StaticRaycastRemoteJSONList{.sourcePath = std::string{sourcePath},
                                       .url = std::move(*url),
                                       .method = "GET",
                                       .kind = "generic-json",
                                       .titlePath = {"title"},
                                       .subtitlePath = RaycastJSONPath{"description"},
                                       .urlPath = RaycastJSONPath{"url"}};
}

std::vector<StaticRaycastItem> RaycastGenericTranslator::staticItems(std::string_view source) const {
    std::vector<StaticRaycastItem> items;
    // Group 1 has no way to be skipped in this pattern, so each match carries it, possibly empty.
    // The attribute text runs up to the first closing angle bracket.
    for (const auto& match : search_->allMatches(R"(<(?:List|Grid)\.Item\b([^>]*)>)", source)) {
        const auto& attributes = *match.groups[1];
        auto title = attributeValue("title", attributes);
        // A row needs a literal title and is left out without one, while a missing subtitle is
        // kept as none.
        if (title) {
            items.push_back({.title = std::move(*title), .subtitle = attributeValue("subtitle", attributes)});
        }
    }
    return items;
}

std::optional<StaticRaycastDetail> RaycastGenericTranslator::staticDetail(std::string_view source) const {
    if (!mentions(source, "<Detail")) {
        return std::nullopt;
    }
    // The search covers the whole source, so the first literal markdown attribute in it is the one
    // used.
    auto markdown = attributeValue("markdown", source);
    if (!markdown) {
        return std::nullopt;
    }
    return StaticRaycastDetail{.markdown = std::move(*markdown)};
}

std::optional<StaticRaycastForm> RaycastGenericTranslator::staticForm(std::string_view source) const {
    if (!mentions(source, "<Form") || !mentions(source, "Action.SubmitForm")) {
        return std::nullopt;
    }
    StaticRaycastForm form;
    // The lazy body ends at the first "/>", so a plain ">" inside an attribute, as in an arrow
    // function, does not cut the field short.
    for (const auto& match :
         search_->allMatches(R"(<Form\.(TextField|TextArea|PasswordField|SearchBar|Checkbox)\b([\s\S]*?)/>)", source)) {
        const auto& component = *match.groups[1];
        const auto& attributes = *match.groups[2];
        auto id = attributeValue("id", attributes);
        // A field without a literal id is left out, because the submit action below refers to
        // fields by id.
        if (!id) {
            continue;
        }
        // The title falls back to the id, so id="name" alone gives a field titled name. Checkbox
        // keeps its own type and the other four components become text.
        form.fields.push_back({.id = *id,
                               .title = attributeValue("title", attributes).value_or(*id),
                               .type = component == "Checkbox" ? "checkbox" : "text",
                               .placeholder = attributeValue("placeholder", attributes).value_or(""),
                               .defaultValue = attributeValue("defaultValue", attributes)});
    }
    // This check also guarantees that front() below has an element to return.
    if (form.fields.empty()) {
        return std::nullopt;
    }
    // The submit action copies text from the first field only, whatever the source's own handler
    // does. The reference stays valid because the field list no longer changes.
    const auto& first = form.fields.front().id;
    form.submit = {.title = "Submit", .kind = "copy-text", .fieldID = first, .fieldIDs = {first}, .templateText = ""};
    return form;
}

std::optional<RaycastGenericTranslation> RaycastGenericTranslator::translation(std::string_view sourcePath,
                                                                               std::string_view source) const {
    // The order decides when several forms are present: a source with a literal useFetch address
    // and literal rows becomes a remote list, and its rows are not read.
    if (auto list = remoteList(sourcePath, source)) {
        return std::move(*list);
    }
    if (auto items = staticItems(source); !items.empty()) {
        return items;
    }
    if (auto detail = staticDetail(source)) {
        return std::move(*detail);
    }
    if (auto form = staticForm(source)) {
        return std::move(*form);
    }
    return std::nullopt;
}

} // namespace kestrovane
