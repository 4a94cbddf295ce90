/*
 * Converts between the single string a form field stores and what its control shows or chooses.
 * List values are decoded into a ValueSet, which removes canonical duplicates and fixes the order,
 * and are written back through writeValueList. Reading is lenient: unreadable text becomes an
 * empty set, the current time or the first option. Writing a list that holds invalid UTF-8 is
 * refused instead.
 */
#include "LauncherFeature/Forms/LauncherFormValueCodec.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/ChosenPathName.hpp"
#include "KestrovaneShared/Text/LastPathComponent.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Interaction/LauncherFormInteractionModel.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace kestrovane::LauncherFormValueCodec {

bool ValueSet::contains(std::string_view value) const {
    return byComposedForm_.contains(text::nfc(value));
}

void ValueSet::insert(std::string value) {
    // try_emplace keeps the spelling inserted first; a canonically equal one that comes later
    // changes nothing.
    byComposedForm_.try_emplace(text::nfc(value), std::move(value));
}

void ValueSet::erase(std::string_view value) {
    byComposedForm_.erase(text::nfc(value));
}

std::vector<std::string> ValueSet::sortedValues() const {
    std::vector<std::string> values;
    values.reserve(byComposedForm_.size());
    for (const auto& [composed, value] : byComposedForm_) {
        values.push_back(value);
    }
    return values;
}

ValueSet decodedValueSet(std::string_view value) {
    ValueSet set;
    // Checked before parsing, so an oversized value costs no parse and reads as an empty list.
    if (value.size() > LauncherFormInteractionModel::maximumValueBytes) {
        return set;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an array and so
    // ends in the empty set below.
    const auto json = nlohmann::json::parse(value, nullptr, false);
    // One element of another type discards the whole list: ["a",1] reads as empty, not as "a".
    if (!json.is_array() ||
        !std::all_of(json.begin(), json.end(), [](const nlohmann::json& element) { return element.is_string(); })) {
        return set;
    }
    for (const auto& element : json) {
        set.insert(element.get<std::string>());
    }
    return set;
}

std::optional<std::string> writeValueList(const std::vector<std::string>& values) {
    // One invalid string refuses the whole list, so no choice is dropped silently.
    if (!std::all_of(values.begin(), values.end(), [](const std::string& value) { return isValidUTF8(value); })) {
        return std::nullopt;
    }
    return writeJson(nlohmann::json(values), JsonLayout::compact);
}

std::optional<std::string> toggledTag(std::string_view value, const std::string& optionValue, bool isOn) {
    // Switching "a" on in ["b"] gives ["a","b"]. An unreadable value decodes as empty, so the
    // result then holds at most the toggled tag.
    auto set = decodedValueSet(value);
    if (isOn) {
        set.insert(optionValue);
    } else {
        set.erase(optionValue);
    }
    return writeValueList(set.sortedValues());
}

bool isTagOn(std::string_view value, std::string_view optionValue) {
    return decodedValueSet(value).contains(optionValue);
}

std::string tagsSummaryText(std::string_view value, const std::vector<CommandFormOption>& options) {
    const auto set = decodedValueSet(value);
    std::vector<std::string_view> titles;
    for (const auto& option : options) {
        // Stored values without a matching option add no title, so a list made up only of those
        // reads "Select…".
        if (set.contains(option.value)) {
            titles.push_back(option.title);
        }
    }
    return titles.empty() ? std::string("Select…") : fmt::format("{}", fmt::join(titles, ", "));
}

std::variant<std::string, UnusableFile> chosenFilesValue(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        if (auto message = unusablePathNameMessage(path)) {
            return UnusableFile{std::move(*message)};
        }
    }
    // The dereference needs every path to be valid UTF-8 by now, since writeValueList answers none
    // otherwise.
    return *writeValueList(paths);
}

std::string fileNamesText(std::string_view value) {
    // Pairs in a vector rather than a set: /a/x.txt and /b/x.txt both contribute their "x.txt".
    // Sorting on the composed form first puts different spellings of one name side by side.
    std::vector<std::pair<std::string, std::string>> names; // composed form, name
    for (const auto& path : decodedValueSet(value).sortedValues()) {
        auto name = lastPathComponent(path);
        names.emplace_back(text::nfc(name), std::move(name));
    }
    std::sort(names.begin(), names.end());
    // These views point into `names`, which must stay unchanged until the join is done.
    std::vector<std::string_view> sorted;
    sorted.reserve(names.size());
    for (const auto& [composed, name] : names) {
        sorted.push_back(name);
    }
    return fmt::format("{}", fmt::join(sorted, ", "));
}

bool offersClearFiles(std::string_view value) {
    return !decodedValueSet(value).empty();
}

bool isCheckboxOn(std::string_view value) {
    return value == "true";
}

std::string checkboxValue(bool isOn) {
    return isOn ? "true" : "false";
}

bool hasDate(std::string_view value) {
    return !value.empty();
}

std::string dateValue(WallTime date) {
    return iso8601String(date);
}

WallTime dateSelection(std::string_view value, WallTime now) {
    if (const auto date = dateFromIso8601(value)) {
        return *date;
    }
    // "2026-03-04" becomes "2026-03-04T12:00:00Z"; noon falls on the same calendar day in zones
    // from UTC-12 to just below UTC+12. An empty value is no date with this suffix either and
    // falls through to `now`.
    if (const auto noon = dateFromIso8601(std::string(value) + "T12:00:00Z")) {
        return *noon;
    }
    return now;
}

std::optional<CommandFormOption> selectedOption(std::string_view value, const std::vector<CommandFormOption>& options) {
    if (options.empty()) {
        return std::nullopt;
    }
    const auto match = std::find_if(options.begin(), options.end(), [&](const CommandFormOption& option) {
        return text::canonicallyEqual(option.value, value);
    });
    // front() needs the check for empty options above.
    return match != options.end() ? *match : options.front();
}

} // namespace kestrovane::LauncherFormValueCodec
