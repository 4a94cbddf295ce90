/*
 * Walks a parsed JSON document one path component at a time and turns the value it reaches into
 * text. The walk returns a pointer into the caller's document, valid only while that document
 * lives unchanged, whereas the text is an independent copy. A missing member, an index out of
 * range or a step into a scalar yields an absent result.
 */
#include "StoreFeature/Analysis/StaticRaycastRemoteJSONList.hpp"

#include "KestrovaneShared/Text/NumberText.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace kestrovane {
namespace {

// An optional sign and decimal digits, nothing else, within 64 bits.
std::optional<std::int64_t> elementIndex(std::string_view component) {
    // The sign is taken off by hand because `from_chars` accepts no plus, and no minus for an
    // unsigned type.
    bool negative = false;
    if (!component.empty() && (component.front() == '+' || component.front() == '-')) {
        negative = component.front() == '-';
        component.remove_prefix(1);
    }
    if (component.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(component.data(), component.data() + component.size(), magnitude);
    // Refuses overflow as well as leftovers: `12a` parses as 12 but stops before the end.
    if (error != std::errc{} || end != component.data() + component.size()) {
        return std::nullopt;
    }
    constexpr auto largest = static_cast<std::uint64_t>(INT64_MAX);
    // The negative range reaches one further, to a magnitude of 2^63; the unsigned subtraction
    // below negates even that without signed overflow.
    if (magnitude > largest + (negative ? 1 : 0)) {
        return std::nullopt;
    }
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

} // namespace

const nlohmann::json* RaycastJSONPathReader::value(const RaycastJSONPath& path, const nlohmann::json& document) {
    const nlohmann::json* current = &document;
    for (const auto& component : path) {
        if (current->is_object()) {
            const auto member = current->find(component);
            if (member == current->end()) {
                return nullptr;
            }
            current = &*member;
        } else if (current->is_array()) {
            // `+1` selects the second element, while `-1` parses but selects nothing.
            const auto index = elementIndex(component);
            if (!index || *index < 0 || static_cast<std::uint64_t>(*index) >= current->size()) {
                return nullptr;
            }
            current = &(*current)[static_cast<std::size_t>(*index)];
        } else {
            return nullptr;
        }
        if (current->is_null()) {
            return nullptr;
        }
    }
    return current;
}

std::optional<std::string> RaycastJSONPathReader::string(const RaycastJSONPath& path, const nlohmann::json& document) {
    const auto* found = value(path, document);
    if (found == nullptr) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_boolean()) {
        return found->get<bool>() ? "1" : "0";
    }
    if (found->is_number_integer()) {
        return found->dump();
    }
    if (found->is_number_float()) {
        // Whole floating values read like integers ("7.0" as "7").
        const double number = found->get<double>();
        // The bound keeps the cast within 64 bits and sends infinities to `doubleText`; NaN fails
        // the first comparison.
        if (std::trunc(number) == number && std::fabs(number) < 1e15) {
            return std::to_string(static_cast<std::int64_t>(number));
        }
        return doubleText(number);
    }
    // Reached by objects, arrays and null, which have no text form here.
    return std::nullopt;
}

} // namespace kestrovane
