/*
 * Converts between imported preferences and launcher forms: one way builds a field from a
 * preference and its stored value, the other turns a submitted request into texts by name. Both
 * sides write checkbox values as "true" and "false", so a saved submission can be the starting
 * value of the next form.
 */
#include "StoreFeature/Runtimes/RaycastPreferenceForms.hpp"

#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include "StoreFeature/StoreExtensionPreference.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane::RaycastPreferenceForms {
namespace {

constexpr std::string_view preferenceKeyPrefix = "preference.";
// Submitted JSON texts longer than this are not parsed.
constexpr std::size_t largestSubmissionBytes = 262'144;

// None means the text was too long, malformed or not an object, and lets the caller fall back. An
// empty object gives an empty map instead, which counts as read.
std::optional<RaycastPreferenceValues> submittedJSONValues(const std::string& text) {
    if (text.size() > largestSubmissionBytes) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    RaycastPreferenceValues values;
    for (const auto& [name, value] : document.items()) {
        if (value.is_string()) {
            values[name] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[name] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // The number 3 becomes "3". Nulls, arrays and nested objects match no branch, so their
            // names are left out.
            values[name] = value.dump();
        }
    }
    return values;
}

CommandFormFieldKind fieldKind(const StoreExtensionPreference& preference) {
    if (preference.type == "checkbox") {
        return CommandFormFieldKind::checkbox;
    }
    if (preference.type == "password" || preference.type == "securefield") {
        return CommandFormFieldKind::secureText;
    }
    // A dropdown without options would leave nothing to choose, so it becomes a text field.
    if (preference.type == "dropdown" && preference.options && !preference.options->empty()) {
        return CommandFormFieldKind::dropdown;
    }
    return CommandFormFieldKind::text;
}

} // namespace

CommandFormField field(const StoreExtensionPreference& preference, const RaycastPreferenceValues& stored) {
    std::string startingValue;
    // A stored value wins even when it is empty; the default counts only for a name never stored.
    if (const auto found = stored.find(preference.name); found != stored.end()) {
        startingValue = found->second;
    } else if (preference.defaultValue) {
        startingValue = *preference.defaultValue;
    } else if (preference.type == "checkbox") {
        startingValue = "false";
    }
    std::vector<CommandFormOption> options;
    for (const auto& option : preference.options.value_or(std::vector<StoreExtensionArgumentOption>())) {
        options.push_back({.title = option.title, .value = option.value});
    }
    return {
        .id = preference.name,
        .title = preference.displayTitle(),
        .kind = fieldKind(preference),
        .placeholder = preference.placeholder.value_or(preference.description.value_or(preference.displayTitle())),
        .defaultValue = std::move(startingValue),
        .options = std::move(options),
    };
}

RaycastPreferenceValues submission(const ExtensionRuntimeRequest& request) {
    auto json = ExtensionRuntimeContext::value(request, "formValuesJSON");
    // The second key is read only when the first gives nothing; an unreadable first text leads
    // straight to the prefixed entries.
    if (!json) {
        json = ExtensionRuntimeContext::value(request, "preferenceValuesJSON");
    }
    if (json) {
        if (auto values = submittedJSONValues(*json)) {
            return *values;
        }
    }
    RaycastPreferenceValues values;
    for (const auto& [key, value] : request.context) {
        if (key.starts_with(preferenceKeyPrefix)) {
            // The entry "preference.token" gives the name "token".
            values[key.substr(preferenceKeyPrefix.size())] = value;
        }
    }
    return values;
}

} // namespace kestrovane::RaycastPreferenceForms
