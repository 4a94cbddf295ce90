/*
 * Reads strings, lists and maps of strings out of JSON objects for the record decoders. The list
 * functions supply only the element decoder and leave the walk through the array to the header's
 * templates.
 */
#include "StoreFeature/StoreRecordCoding.hpp"

#include <fmt/format.h>

namespace kestrovane::store_coding {

// The result refers into value, so value has to outlive it.
const nlohmann::json::array_t& array(const nlohmann::json& value, std::string_view name) {
    if (!value.is_array()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                fmt::format("The value of \"{}\" is not an array.", name));
    }
    return value.get_ref<const nlohmann::json::array_t&>();
}

std::string requiredString(const nlohmann::json& object, std::string_view key) {
    return decoding::string(decoding::requiredMember(object, key), key);
}

std::vector<std::string> requiredStrings(const nlohmann::json& object, std::string_view key) {
    // Elements are read under the list's own key, so an error can name the list but not the
    // position in it.
    return requiredList(object, key, [key](const nlohmann::json& element) { return decoding::string(element, key); });
}

std::optional<std::vector<std::string>> optionalStrings(const nlohmann::json& object, std::string_view key) {
    return optionalList(object, key, [key](const nlohmann::json& element) { return decoding::string(element, key); });
}

std::map<std::string, std::string> textsByName(const nlohmann::json& object, std::string_view key) {
    std::map<std::string, std::string> read;
    if (const auto* value = decoding::optionalMember(object, key)) {
        if (!value->is_object()) {
            throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, std::string(key) + " is not an object");
        }
        for (const auto& [name, text] : value->items()) {
            // Read under the map's key rather than the entry's name, so an error points to the map
            // as a whole.
            read.emplace(name, decoding::string(text, key));
        }
    }
    return read;
}

} // namespace kestrovane::store_coding
