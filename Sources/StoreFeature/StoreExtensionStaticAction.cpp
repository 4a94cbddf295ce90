/*
 * Converts static actions to and from JSON and packs two structured payloads into text for an
 * action's target. A payload is therefore JSON inside a JSON string, and reading takes two steps:
 * decode the action, then pass its target to the matching payload decoder. The action's own
 * encoder and decoder treat the target as opaque text. The packed text does not say which payload
 * it holds, so the caller has to know that before choosing a decoder.
 */
#include "StoreFeature/StoreExtensionStaticAction.hpp"

#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

namespace kestrovane {
namespace {

using namespace store_coding;

// The arguments nullptr and false mean no callback and no exceptions, so malformed text comes back
// as a discarded value and is reported as JsonDecodingError instead of nlohmann's own exception.
// Valid JSON of another shape, such as an array, passes here and is left to the member readers.
nlohmann::json parsedTarget(std::string_view target) {
    auto object = nlohmann::json::parse(target, nullptr, false);
    if (object.is_discarded()) {
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "The action's target is not JSON.");
    }
    return object;
}

std::map<std::string, std::string> requiredTextMap(const nlohmann::json& object, std::string_view key) {
    const auto& value = decoding::requiredMember(object, key);
    // Tested before items(), which also accepts an array and would then hand out its indexes "0",
    // "1" and so on as names.
    if (!value.is_object()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                "The value of \"" + std::string(key) + "\" is not an object.");
    }
    std::map<std::string, std::string> map;
    for (const auto& [name, text] : value.items()) {
        // JSON object keys are already unique here, so emplace does not meet an existing name. The
        // outer key is passed along, so an entry that is not a string is checked under the map's
        // key rather than its own name.
        map.emplace(name, decoding::string(text, key));
    }
    return map;
}

} // namespace

// The target goes in as a string value even when it contains JSON, so its quotes are escaped on
// writing and restored on parsing.
nlohmann::json encodedJson(const StoreExtensionStaticAction& action) {
    nlohmann::json object = {{"kind", action.kind}, {"target", action.target}, {"summary", action.summary}};
    putOptional(object, "argumentName", action.argumentName);
    putOptional(object, "preferenceName", action.preferenceName);
    putOptional(object, "confirmationTitle", action.confirmationTitle);
    putOptional(object, "confirmationMessage", action.confirmationMessage);
    putOptional(object, "confirmationPrimaryActionTitle", action.confirmationPrimaryActionTitle);
    return object;
}

StoreExtensionStaticAction decodedStoreExtensionStaticAction(const nlohmann::json& object) {
    return {
        .kind = requiredString(object, "kind"),
        .target = requiredString(object, "target"),
        .summary = requiredString(object, "summary"),
        .argumentName = optionalString(object, "argumentName"),
        .preferenceName = optionalString(object, "preferenceName"),
        .confirmationTitle = optionalString(object, "confirmationTitle"),
        .confirmationMessage = optionalString(object, "confirmationMessage"),
        .confirmationPrimaryActionTitle = optionalString(object, "confirmationPrimaryActionTitle"),
    };
}

// A key "count" with the value "3" becomes an object with "key":"count" and "value":"3"; the value
// stays text.
std::string encodedTarget(const StoreExtensionLocalStorageStaticPayload& payload) {
    nlohmann::json object = {{"key", payload.key}};
    putOptional(object, "value", payload.value);
    return writeJson(object, JsonLayout::compact);
}

// Both maps are written even when empty, as empty objects, because
// decodedRandomChoiceStaticPayload requires both members.
std::string encodedTarget(const StoreExtensionRandomChoiceStaticPayload& payload) {
    const nlohmann::json object = {{"values", payload.values},
                                   {"preferenceActions", nlohmann::json(payload.preferenceActions)},
                                   {"actionMessages", nlohmann::json(payload.actionMessages)}};
    return writeJson(object, JsonLayout::compact);
}

StoreExtensionLocalStorageStaticPayload decodedLocalStorageStaticPayload(std::string_view target) {
    const auto object = parsedTarget(target);
    return {.key = requiredString(object, "key"), .value = optionalString(object, "value")};
}

StoreExtensionRandomChoiceStaticPayload decodedRandomChoiceStaticPayload(std::string_view target) {
    // The parsed value stays in a local until all three members have been copied out of it.
    const auto object = parsedTarget(target);
    return {
        .values = requiredStrings(object, "values"),
        .preferenceActions = requiredTextMap(object, "preferenceActions"),
        .actionMessages = requiredTextMap(object, "actionMessages"),
    };
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::StoreExtensionStaticAction>::operator()(
    const kestrovane::StoreExtensionStaticAction& value) const noexcept {
    return kestrovane::hashing::of(value.kind, value.target, value.summary, value.argumentName, value.preferenceName,
                                   value.confirmationTitle, value.confirmationMessage,
                                   value.confirmationPrimaryActionTitle);
}

std::size_t std::hash<kestrovane::StoreExtensionLocalStorageStaticPayload>::operator()(
    const kestrovane::StoreExtensionLocalStorageStaticPayload& value) const noexcept {
    return kestrovane::hashing::of(value.key, value.value);
}

std::size_t std::hash<kestrovane::StoreExtensionRandomChoiceStaticPayload>::operator()(
    const kestrovane::StoreExtensionRandomChoiceStaticPayload& value) const noexcept {
    // The two maps are ordered by key, so equal payloads present their entries in the same order
    // however they were filled.
    return kestrovane::hashing::of(value.values, value.preferenceActions, value.actionMessages);
}
