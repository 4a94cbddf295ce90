/*
 * Chooses captions for preferences and converts preferences, arguments and their options to and
 * from JSON, with a hash for each record. displayTitle works through label and title and ends at
 * titleFromIdentifier, which builds a caption from the name. Options are nested records, handled
 * by their own encoder and decoder from both parents. A preference may have no option list at all
 * while an argument always has one, and the JSON keeps that difference.
 */
#include "StoreFeature/StoreExtensionPreference.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

namespace kestrovane {
namespace {

using namespace store_coding;

// Compares the whole title regardless of case: "Settings" matches, "Sync Settings" does not. The
// caller trims first, since surrounding spaces would prevent a match.
bool namesSettingsPage(std::string_view trimmedTitle) {
    static constexpr std::array pageWords = {"options", "preferences", "settings"};
    const auto lowered = text::lowercased(trimmedTitle);
    return std::find(pageWords.begin(), pageWords.end(), lowered) != pageWords.end();
}

// The word must not be empty, because front() needs at least one grapheme; titleFromIdentifier
// records only non-empty words. The rest is cut by the original character's byte length, as upper
// casing can change that length, and it keeps its own case.
std::string capitalizedWord(std::string_view word) {
    const auto characters = text::graphemes(word);
    const auto first = characters.front();
    return text::uppercased(first) + std::string(word.substr(first.size()));
}

} // namespace

std::string StoreExtensionPreference::displayTitle() const {
    if (label) {
        if (auto trimmedLabel = text::trimmed(*label); !trimmedLabel.empty()) {
            return trimmedLabel;
        }
    }
    if (auto trimmedTitle = text::trimmed(title); !trimmedTitle.empty() && !namesSettingsPage(trimmedTitle)) {
        return trimmedTitle;
    }
    // A name made only of separators, such as "--", gives an empty caption.
    return titleFromIdentifier(name);
}

// wordStart and wordEnd bound the current word as a half-open byte range. In "maxItemCount2" the
// "I" at byte 3 closes "max" and the "C" at byte 7 closes "Item", giving "Max Item Count2". Only a
// lowercase letter directly before the capital splits, so "v2Key" becomes "V2Key".
std::string titleFromIdentifier(std::string_view identifier) {
    std::vector<std::string_view> words;
    std::size_t wordStart = 0;
    std::size_t wordEnd = 0;
    bool lastIsLowercase = false;
    // Records the current word but does not start the next one; the caller moves wordStart. An
    // empty range is skipped, so doubled, leading or trailing separators add no words.
    const auto endWord = [&] {
        if (wordEnd > wordStart) {
            words.push_back(identifier.substr(wordStart, wordEnd - wordStart));
        }
    };
    // U8_NEXT works with 32-bit signed offsets, so the identifier's length has to fit in one.
    const auto length = static_cast<std::int32_t>(identifier.size());
    for (std::int32_t offset = 0; offset < length;) {
        const auto start = static_cast<std::size_t>(offset);
        UChar32 scalar = 0;
        // The macro advances offset past the whole sequence, which is why the loop has no
        // increment of its own. Bytes that are not well-formed UTF-8 give a negative scalar, which
        // matches no separator.
        U8_NEXT(identifier.data(), offset, length, scalar);
        const auto next = static_cast<std::size_t>(offset);
        if (scalar == '-' || scalar == '.' || scalar == '_') {
            endWord();
            // Both bounds move past the separator, leaving an empty range until the next character
            // extends it.
            wordStart = wordEnd = next;
            lastIsLowercase = false;
            continue;
        }
        const auto category = u_charType(scalar);
        const bool isUppercase = category == U_UPPERCASE_LETTER || category == U_TITLECASE_LETTER;
        if (wordEnd > wordStart && lastIsLowercase && isUppercase) {
            // The capital belongs to the new word, so that word starts at the character's own
            // offset rather than after it.
            endWord();
            wordStart = start;
        }
        wordEnd = next;
        lastIsLowercase = category == U_LOWERCASE_LETTER;
    }
    // The last word has no separator or capital after it to close it.
    endWord();

    std::string title;
    for (const auto word : words) {
        title += title.empty() ? "" : " ";
        title += capitalizedWord(word);
    }
    return title;
}

nlohmann::json encodedJson(const StoreExtensionArgumentOption& option) {
    // Each inner pair starts with a string, which makes nlohmann build an object here rather than
    // an array.
    return {{"title", option.title}, {"value", option.value}};
}

nlohmann::json encodedJson(const StoreExtensionPreference& preference) {
    nlohmann::json object = {{"name", preference.name},
                             {"title", preference.title},
                             {"type", preference.type},
                             {"required", preference.required}};
    putOptional(object, "label", preference.label);
    putOptional(object, "description", preference.description);
    putOptional(object, "placeholder", preference.placeholder);
    putOptional(object, "defaultValue", preference.defaultValue);
    // An absent list leaves the member out, while a present but empty list still writes it, so the
    // two stay distinct.
    if (preference.options) {
        object["options"] = jsonArray(*preference.options, [](const auto& option) { return encodedJson(option); });
    }
    return object;
}

// The option list is written even when empty, because decodedStoreExtensionArgument requires that
// member.
nlohmann::json encodedJson(const StoreExtensionArgument& argument) {
    nlohmann::json object = {
        {"name", argument.name},
        {"title", argument.title},
        {"type", argument.type},
        {"required", argument.required},
        {"options", jsonArray(argument.options, [](const auto& option) { return encodedJson(option); })}};
    putOptional(object, "description", argument.description);
    putOptional(object, "placeholder", argument.placeholder);
    return object;
}

StoreExtensionArgumentOption decodedStoreExtensionArgumentOption(const nlohmann::json& object) {
    return {.title = requiredString(object, "title"), .value = requiredString(object, "value")};
}

StoreExtensionPreference decodedStoreExtensionPreference(const nlohmann::json& object) {
    return {
        .name = requiredString(object, "name"),
        .title = requiredString(object, "title"),
        .label = optionalString(object, "label"),
        .type = requiredString(object, "type"),
        .required = decoding::boolean(decoding::requiredMember(object, "required"), "required"),
        .description = optionalString(object, "description"),
        .placeholder = optionalString(object, "placeholder"),
        .defaultValue = optionalString(object, "defaultValue"),
        .options = optionalList(object, "options", decodedStoreExtensionArgumentOption),
    };
}

StoreExtensionArgument decodedStoreExtensionArgument(const nlohmann::json& object) {
    return {
        .name = requiredString(object, "name"),
        .title = requiredString(object, "title"),
        .type = requiredString(object, "type"),
        .required = decoding::boolean(decoding::requiredMember(object, "required"), "required"),
        .description = optionalString(object, "description"),
        .placeholder = optionalString(object, "placeholder"),
        .options = requiredList(object, "options", decodedStoreExtensionArgumentOption),
    };
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::StoreExtensionArgumentOption>::operator()(
    const kestrovane::StoreExtensionArgumentOption& value) const noexcept {
    return kestrovane::hashing::of(value.title, value.value);
}

// Equality picks up a new field by itself, but this list does not. Leaving one out keeps equal
// values hashing equal and only costs more collisions.
std::size_t std::hash<kestrovane::StoreExtensionPreference>::operator()(
    const kestrovane::StoreExtensionPreference& value) const noexcept {
    return kestrovane::hashing::of(value.name, value.title, value.label, value.type, value.required, value.description,
                                   value.placeholder, value.defaultValue, value.options);
}

std::size_t std::hash<kestrovane::StoreExtensionArgument>::operator()(
    const kestrovane::StoreExtensionArgument& value) const noexcept {
    return kestrovane::hashing::of(value.name, value.title, value.type, value.required, value.description,
                                   value.placeholder, value.options);
}
