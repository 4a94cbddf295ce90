#pragma once

#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The coding rules shared by the records of "raycast-import.json": required
// keys are always written (empty arrays too), optional keys only when present;
// on reading a missing or null optional key is absent, a missing, null or
// mistyped required key fails the whole record, unknown keys are ignored.
namespace kestrovane::store_coding {

using decoding::optionalString;
[[nodiscard]] std::string requiredString(const nlohmann::json& object, std::string_view key);
[[nodiscard]] std::vector<std::string> requiredStrings(const nlohmann::json& object, std::string_view key);
[[nodiscard]] std::optional<std::vector<std::string>> optionalStrings(const nlohmann::json& object,
                                                                      std::string_view key);
// An object of texts by name; a missing or null key reads as empty.
[[nodiscard]] std::map<std::string, std::string> textsByName(const nlohmann::json& object, std::string_view key);

// The elements of an array value; throws typeMismatch for anything else.
[[nodiscard]] const nlohmann::json::array_t& array(const nlohmann::json& value, std::string_view name);

template <typename Decode>
[[nodiscard]] auto requiredList(const nlohmann::json& object, std::string_view key, Decode&& decode) {
    std::vector<decltype(decode(object))> list;
    for (const auto& element : array(decoding::requiredMember(object, key), key)) {
        list.push_back(decode(element));
    }
    return list;
}

template <typename Decode>
[[nodiscard]] auto optionalList(const nlohmann::json& object, std::string_view key, Decode&& decode) {
    std::optional<std::vector<decltype(decode(object))>> list;
    if (const auto* value = decoding::optionalMember(object, key)) {
        list.emplace();
        for (const auto& element : array(*value, key)) {
            list->push_back(decode(element));
        }
    }
    return list;
}

template <typename Decode>
[[nodiscard]] auto optionalObject(const nlohmann::json& object, std::string_view key, Decode&& decode) {
    std::optional<decltype(decode(object))> decoded;
    if (const auto* value = decoding::optionalMember(object, key)) {
        decoded = decode(*value);
    }
    return decoded;
}

template <typename T> void putOptional(nlohmann::json& object, const char* key, const std::optional<T>& value) {
    if (value) {
        object[key] = *value;
    }
}

template <typename T, typename Encode>
[[nodiscard]] nlohmann::json jsonArray(const std::vector<T>& values, Encode&& encode) {
    auto array = nlohmann::json::array();
    for (const auto& value : values) {
        array.push_back(encode(value));
    }
    return array;
}

} // namespace kestrovane::store_coding
