/*
 * Turns the parsed JSON of an extension's package description into plain structs, top down: the
 * package decoder hands its lists to the command and preference decoders, which hand theirs to the
 * argument and option decoders. Lists pass through a wrapper that puts the failing element's name
 * or place before the message, so an error deep inside reads as a path from the outermost list
 * inwards. Default values are turned into text whatever their scalar type. The decoders keep no
 * state beyond a counter per list, and failures leave as exceptions, so no partly filled manifest
 * reaches the caller.
 */
#include "StoreFeature/Import/RaycastPackageManifest.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "StoreFeature/StoreRecordCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

using namespace store_coding;

// How an element of a list is named where it does not decode: by its "name" when it
// has one, else by its place in the list (from 1).
std::string elementName(std::string_view noun, const nlohmann::json& element, std::size_t position) {
    // An empty "name" counts as none, so the second element with "name": "" is called "command 2".
    if (element.is_object()) {
        const auto name = element.find("name");
        if (name != element.end() && name->is_string() && !name->get<std::string>().empty()) {
            return std::string(noun) + " \"" + name->get<std::string>() + "\"";
        }
    }
    return std::string(noun) + " " + std::to_string(position);
}

// Decodes the elements of a list one by one as `decode` does; an element that does
// not decode is named before what is wrong with it ("command \"search\": ...").
template <typename Decode> auto naming(std::string_view noun, Decode decode) {
    // The counter lives in the closure, hence `mutable`. It relies on the elements being passed in
    // list order, and on a new wrapper for each list: the calls below build one in place, so
    // numbering starts at 1 again for the next command's arguments.
    return [noun, decode, position = std::size_t{0}](const nlohmann::json& element) mutable {
        ++position;
        try {
            return decode(element);
        } catch (const JsonDecodingError& error) {
            // The kind is kept and the message grows at the front. Nested wrappers therefore give
            // "command \"search\": argument 2: ..." with the outermost element first.
            throw JsonDecodingError(error.kind(), elementName(noun, element, position) + ": " + error.what());
        }
    };
}

// The scalar as text: true gives "true", 42 gives "42" and 3.0 gives "3". Null, arrays and objects
// give no value instead of throwing.
std::optional<std::string> defaultValueText(const nlohmann::json* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    if (value->is_boolean()) {
        return value->get<bool>() ? "true" : "false";
    }
    if (value->is_number_integer()) {
        // Unsigned values count as integers here too. One above INT64_MAX would turn negative in
        // the signed read below, so it is written as a double.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX) {
            return doubleText(value->get<double>());
        }
        return std::to_string(value->get<std::int64_t>());
    }
    if (value->is_number_float()) {
        const auto number = value->get<double>();
        // The bounds are -2^63 and 2^63, both exact as doubles. They must be tested before the
        // cast, which is undefined outside that range; the upper one is exclusive because 2^63
        // itself does not fit. 3.0 survives the round trip and prints as "3", 2.5 does not and
        // goes to doubleText.
        if (number >= -9.223372036854775808e18 && number < 9.223372036854775808e18 &&
            number == static_cast<double>(static_cast<std::int64_t>(number))) {
            return std::to_string(static_cast<std::int64_t>(number));
        }
        return doubleText(number);
    }
    return std::nullopt;
}

RaycastArgumentOptionManifest decodeOption(const nlohmann::json& object) {
    return {.title = requiredString(object, "title"), .value = requiredString(object, "value")};
}

RaycastPreferenceManifest decodePreference(const nlohmann::json& object) {
    auto defaultValue = defaultValueText(decoding::optionalMember(object, "default"));
    // Also taken when "default" is there but holds something without a text form, such as an
    // array.
    if (!defaultValue) {
        defaultValue = defaultValueText(decoding::optionalMember(object, "defaultValue"));
    }
    return {.name = requiredString(object, "name"),
            .title = optionalString(object, "title"),
            .label = optionalString(object, "label"),
            .type = requiredString(object, "type"),
            .required = decoding::optionalBoolean(object, "required"),
            .description = optionalString(object, "description"),
            .placeholder = optionalString(object, "placeholder"),
            .defaultValue = std::move(defaultValue),
            .data = optionalList(object, "data", naming("option", decodeOption))};
}

RaycastArgumentManifest decodeArgument(const nlohmann::json& object) {
    return {.name = requiredString(object, "name"),
            .title = optionalString(object, "title"),
            .type = requiredString(object, "type"),
            .required = decoding::optionalBoolean(object, "required"),
            .description = optionalString(object, "description"),
            .placeholder = optionalString(object, "placeholder"),
            .data = optionalList(object, "data", naming("option", decodeOption))};
}

RaycastCommandManifest decodeCommand(const nlohmann::json& object) {
    return {.name = requiredString(object, "name"),
            .title = requiredString(object, "title"),
            .subtitle = optionalString(object, "subtitle"),
            .description = requiredString(object, "description"),
            .mode = requiredString(object, "mode"),
            .icon = optionalString(object, "icon"),
            .keywords = optionalStrings(object, "keywords"),
            .preferences = optionalList(object, "preferences", naming("preference", decodePreference)),
            .arguments = optionalList(object, "arguments", naming("argument", decodeArgument))};
}

std::optional<std::map<std::string, std::string>> decodeDependencies(const nlohmann::json& object) {
    const auto* value = decoding::optionalMember(object, "dependencies");
    // No member gives no map, while an empty object gives an empty map; callers can tell the two
    // apart.
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "dependencies is not an object");
    }
    std::map<std::string, std::string> dependencies;
    for (const auto& [name, range] : value->items()) {
        dependencies.emplace(name, decoding::string(range, name));
    }
    return dependencies;
}

} // namespace

std::vector<std::string> RaycastCommandManifest::argumentNames() const {
    std::vector<std::string> names;
    // `value_or` returns a copy, which the range-based for keeps alive until the loop ends.
    for (const auto& argument : arguments.value_or(std::vector<RaycastArgumentManifest>{})) {
        names.push_back(argument.name);
    }
    return names;
}

RaycastPackageManifest RaycastPackageManifest::decoded(const nlohmann::json& object) {
    // Braced initializers run in the order written, so with several bad keys the first in this
    // order is the one reported.
    return {.name = requiredString(object, "name"),
            .title = requiredString(object, "title"),
            .description = requiredString(object, "description"),
            .icon = optionalString(object, "icon"),
            .author = optionalString(object, "author"),
            .commands = requiredList(object, "commands", naming("command", decodeCommand)),
            .preferences = optionalList(object, "preferences", naming("preference", decodePreference)),
            .dependencies = decodeDependencies(object)};
}

} // namespace kestrovane
