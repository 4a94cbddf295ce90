/*
 * Converts lists of rows, actions and form fields to compact JSON text and back. Writing goes
 * through listText, which picks the encodedJson overload for the element type; reading goes
 * through decodedList, which applies one decoder to each element. Encoders and decoders spell out
 * their keys separately, so a member that is added or renamed has to change on both sides
 * together. Reading is all or nothing: one element that fails to decode gives no list rather than
 * a shorter one.
 */
#include "StoreFeature/Analysis/StaticRaycastSurface.hpp"

#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

using namespace store_coding;

// An absent name gives no tint, while a name that matches no case throws, so a tint this build
// does not know rejects the whole text in decodedList instead of being dropped silently.
std::optional<CommandIconTint> optionalTint(const nlohmann::json& object, std::string_view key) {
    const auto name = optionalString(object, key);
    if (!name) {
        return std::nullopt;
    }
    for (const auto tint : EnumCases<CommandIconTint>::all) {
        // The function needs its namespace here because the local variable `name` hides it.
        if (kestrovane::name(tint) == *name) {
            return tint;
        }
    }
    throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted,
                            "Unknown tint \"" + *name + "\" in " + std::string{key});
}

// Writes the same name that optionalTint compares against, and no key at all without a tint, so
// both states survive a round trip.
void putTint(nlohmann::json& object, const char* key, const std::optional<CommandIconTint>& tint) {
    if (tint) {
        object[key] = std::string{name(*tint)};
    }
}

// The rows inside pushedItemsJSON stay plain text and are not decoded here, so a malformed nested
// list does not fail the action that carries it.
StaticRaycastItemAction decodedAction(const nlohmann::json& object) {
    return {.kind = requiredString(object, "kind"),
            .title = requiredString(object, "title"),
            .target = requiredString(object, "target"),
            .shortcut = optionalString(object, "shortcut"),
            .detailMarkdown = optionalString(object, "detailMarkdown"),
            .pushedItemsJSON = optionalString(object, "pushedItemsJSON")};
}

StaticRaycastItem decodedItem(const nlohmann::json& object) {
    return {.sectionTitle = optionalString(object, "sectionTitle"),
            .title = requiredString(object, "title"),
            .subtitle = optionalString(object, "subtitle"),
            .accessoryText = optionalString(object, "accessoryText"),
            .accessoryTint = optionalTint(object, "accessoryTint"),
            .detailText = optionalString(object, "detailText"),
            .detailMetadataText = optionalString(object, "detailMetadataText"),
            .quickLookPath = optionalString(object, "quickLookPath"),
            .quickLookName = optionalString(object, "quickLookName"),
            .iconPath = optionalString(object, "iconPath"),
            .iconSystemImage = optionalString(object, "iconSystemImage"),
            .iconTint = optionalTint(object, "iconTint"),
            .keywords = optionalStrings(object, "keywords"),
            .actions = requiredList(object, "actions", decodedAction)};
}

StaticRaycastFormOption decodedOption(const nlohmann::json& object) {
    return {.title = requiredString(object, "title"), .value = requiredString(object, "value")};
}

// "options" has to be present even for a field without choices; the encoder writes the key for an
// empty list too. "type" is accepted as any string.
StaticRaycastFormField decodedField(const nlohmann::json& object) {
    return {.id = requiredString(object, "id"),
            .title = requiredString(object, "title"),
            .type = requiredString(object, "type"),
            .placeholder = requiredString(object, "placeholder"),
            .defaultValue = optionalString(object, "defaultValue"),
            .options = requiredList(object, "options", decodedOption)};
}

template <typename T> std::string listText(const std::vector<T>& values) {
    return writeJson(jsonArray(values, [](const T& value) { return encodedJson(value); }), JsonLayout::compact);
}

// The element type is whatever `decode` returns. Both decltype operands are unevaluated, so no
// empty JSON value is ever passed to a decoder.
template <typename Decode> auto decodedList(std::string_view text, Decode&& decode) {
    std::optional<std::vector<decltype(decode(nlohmann::json{}))>> list;
    // The last argument turns parse exceptions off: text that is not JSON comes back as a
    // discarded value, tested next.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return list;
    }
    // Only JsonDecodingError means "not such a list"; any other exception passes on to the caller.
    try {
        // Collected apart from `list`, so a decoder that throws halfway leaves `list` unset: with
        // three elements and a bad third, the caller gets none, not the first two.
        std::vector<decltype(decode(nlohmann::json{}))> values;
        for (const auto& element : array(document, "list")) {
            values.push_back(decode(element));
        }
        // An empty array ends here as well and gives a present, empty list, which callers can tell
        // from none.
        list = std::move(values);
    } catch (const JsonDecodingError&) {
    }
    return list;
}

} // namespace

nlohmann::json encodedJson(const StaticRaycastItemAction& action) {
    nlohmann::json object = {{"kind", action.kind}, {"title", action.title}, {"target", action.target}};
    putOptional(object, "shortcut", action.shortcut);
    putOptional(object, "detailMarkdown", action.detailMarkdown);
    putOptional(object, "pushedItemsJSON", action.pushedItemsJSON);
    return object;
}

// "title" and "actions" are written unconditionally, even for a row without actions, because
// decodedItem requires both keys.
nlohmann::json encodedJson(const StaticRaycastItem& item) {
    nlohmann::json object = {{"title", item.title},
                             {"actions", jsonArray(item.actions, [](const auto& a) { return encodedJson(a); })}};
    putOptional(object, "sectionTitle", item.sectionTitle);
    putOptional(object, "subtitle", item.subtitle);
    putOptional(object, "accessoryText", item.accessoryText);
    putTint(object, "accessoryTint", item.accessoryTint);
    putOptional(object, "detailText", item.detailText);
    putOptional(object, "detailMetadataText", item.detailMetadataText);
    putOptional(object, "quickLookPath", item.quickLookPath);
    putOptional(object, "quickLookName", item.quickLookName);
    putOptional(object, "iconPath", item.iconPath);
    putOptional(object, "iconSystemImage", item.iconSystemImage);
    putTint(object, "iconTint", item.iconTint);
    putOptional(object, "keywords", item.keywords);
    return object;
}

nlohmann::json encodedJson(const StaticRaycastFormOption& option) {
    // Pairs that each begin with a string make nlohmann/json build an object here, not an array of
    // arrays.
    return {{"title", option.title}, {"value", option.value}};
}

nlohmann::json encodedJson(const StaticRaycastFormField& field) {
    nlohmann::json object = {{"id", field.id},
                             {"title", field.title},
                             {"type", field.type},
                             {"placeholder", field.placeholder},
                             {"options", jsonArray(field.options, [](const auto& o) { return encodedJson(o); })}};
    putOptional(object, "defaultValue", field.defaultValue);
    return object;
}

std::string encodedJsonText(const std::vector<StaticRaycastItem>& items) {
    return listText(items);
}
std::string encodedJsonText(const std::vector<StaticRaycastItemAction>& actions) {
    return listText(actions);
}
std::string encodedJsonText(const std::vector<StaticRaycastFormField>& fields) {
    return listText(fields);
}

// decodedItem runs decodedAction for the nested list, so one bad action in one row gives none for
// all rows.
std::optional<std::vector<StaticRaycastItem>> decodedStaticRaycastItems(std::string_view text) {
    return decodedList(text, decodedItem);
}

std::optional<std::vector<StaticRaycastItemAction>> decodedStaticRaycastItemActions(std::string_view text) {
    return decodedList(text, decodedAction);
}

// A bad option fails its field, and with it the whole list, in the same way.
std::optional<std::vector<StaticRaycastFormField>> decodedStaticRaycastFormFields(std::string_view text) {
    return decodedList(text, decodedField);
}

} // namespace kestrovane
