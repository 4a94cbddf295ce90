/*
 * Recognises a few simple Raycast command shapes by running regular expressions over the source
 * text, without parsing or running it. translation() tries a fetched list, static items, a detail
 * view and a form in that order and returns the first that fits. Each attempt draws its values
 * through attributeValue() or firstCapture(), so only values written as quoted literals are found.
 */
#include "Platform/Store/Analysis/RaycastGenericTranslation.hpp"

namespace kestrovane {

RaycastGenericTranslator::RaycastGenericTranslator() : search_(std::make_shared<const RaycastSourceSearch>()) {}

RaycastGenericTranslator::RaycastGenericTranslator(std::shared_ptr<const RaycastSourceSearch> search)
    : search_(std::move(search)) {}

std::optional<std::string> RaycastGenericTranslator::firstCapture(const std::string& pattern,
                                                                  std::string_view text) const {
    // A pattern without a group, or a match in which group 1 took no part, gives nullopt just as
    // no match does.
    const auto match = search_->firstMatch(pattern, text);
    return match && match->groups.size() > 1 ? match->groups[1] : std::nullopt;
}

// The quoted value of the first attribute `name`; it ends at the first quote of either kind.
std::optional<std::string> RaycastGenericTranslator::attributeValue(std::string_view name,
                                                                    std::string_view text) const {
    // The word boundary keeps "title" from matching inside "subtitle". An empty literal such as
    // title="" gives an empty string, not nullopt.
    return firstCapture(R"(\b)" + escapedPatternLiteral(name) + R"re(\s*=\s*[\"']([^\"']*)[\"'])re", text);
}

std::optional<StaticRaycastRemoteJSONList> RaycastGenericTranslator::remoteList(std::string_view sourcePath,
                                                                                std::string_view source) const {
    if (!mentions(source, "useFetch") || !mentions(source, "<List")) {
        return std::nullopt;
    }
    // One type argument may stand before the parenthesis, as in useFetch<Item[]>("..."). It ends
    // at the first '>', so a nested one such as useFetch<Array<Item>>("...") does not match, nor
    // does an address held in a variable.
    auto url = firstCapture(R"re(useFetch\s*(?:<[^>]+>)?\s*\(\s*[\"']([^\"']+)[\"'])re", source);
    if (!url) {
        return std::nullopt;
    }
    // Only the address comes from the source; the method and the three JSON paths are fixed
    // assumptions about the response.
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
    for (const auto& match : search_->allMatches(R"(<(?:List|Grid)\.Item\b([^>]*)>)", source)) {
        // Group 1 takes part in every match, if only as an empty string, so it has a value here.
        // It runs to the first '>' after the tag name.
        const auto& attributes = *match.groups[1];
        auto title = attributeValue("title", attributes);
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
    // The whole source is searched, so the first quoted markdown attribute counts wherever it
    // stands.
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
    // The lazy group spans line breaks and stops at the first "/>", which ends a self-closing
    // field.
    for (const auto& match :
         search_->allMatches(R"(<Form\.(TextField|TextArea|PasswordField|SearchBar|Checkbox)\b([\s\S]*?)/>)", source)) {
        const auto& component = *match.groups[1];
        const auto& attributes = *match.groups[2];
        auto id = attributeValue("id", attributes);
        if (!id) {
            continue;
        }
        // A field with id "note" and no title is shown as "note". Every component but Checkbox
        // becomes "text", PasswordField included, and a missing default stays distinct from an
        // empty one.
        form.fields.push_back({.id = *id,
                               .title = attributeValue("title", attributes).value_or(*id),
                               .type = component == "Checkbox" ? "checkbox" : "text",
                               .placeholder = attributeValue("placeholder", attributes).value_or(""),
                               .defaultValue = attributeValue("defaultValue", attributes)});
    }
    if (form.fields.empty()) {
        return std::nullopt;
    }
    // Submitting copies the first field only: with fields "name" and "note", fieldIDs is {"name"}.
    const auto& first = form.fields.front().id;
    form.submit = {.title = "Submit", .kind = "copy-text", .fieldID = first, .fieldIDs = {first}, .templateText = ""};
    return form;
}

std::optional<RaycastGenericTranslation> RaycastGenericTranslator::translation(std::string_view sourcePath,
                                                                               std::string_view source) const {
    // The list goes first because a fetching source can also hold items with literal titles, which
    // staticItems() would otherwise claim.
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
