/*
 * Reads typed values out of parsed JSON and reports a refused value as JsonDecodingError. Callers
 * fetch a member first, required or optional, then pass it to a typed reader together with its
 * name, which serves only the error message. Whole numbers go through wholeNumber and are then
 * held to the target's range. The optional readers join both steps through optionalValue.
 */
#include "KestrovaneShared/Json/JsonDecoding.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace kestrovane::decoding {
namespace {

// Never returns, so the readers can use the value right after their check.
[[noreturn]] void mismatch(std::string_view name, std::string_view expected) {
    throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                            fmt::format("The value of \"{}\" is not {}.", name, expected));
}

// The value as a whole number, when it is one: integers as they are, floating
// values only when they have no fraction. A long double holds every 64-bit
// integer exactly, so the range checks below are exact.
std::optional<long double> wholeNumber(const nlohmann::json& value) {
    // Must come before the signed test: is_number_integer is also true for unsigned values, and
    // one above 2^63 - 1 would not fit std::int64_t.
    if (value.is_number_unsigned()) {
        return static_cast<long double>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        return static_cast<long double>(value.get<std::int64_t>());
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // trunc leaves infinity equal to itself, so the finite test is needed as well; 5.0 passes
        // and 5.5 does not.
        if (std::isfinite(number) && std::trunc(number) == number) {
            return static_cast<long double>(number);
        }
    }
    return std::nullopt;
}

} // namespace

const nlohmann::json& requiredMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                fmt::format("Expected an object holding \"{}\".", key));
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        throw JsonDecodingError(JsonDecodingError::Kind::keyNotFound, fmt::format("\"{}\" is missing.", key));
    }
    // Refers into object, so it is valid only while object lives and keeps this member.
    return *found;
}

const nlohmann::json* optionalMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch,
                                fmt::format("Expected an object holding \"{}\".", key));
    }
    const auto found = object.find(key);
    // A member written as null counts as absent here, whereas requiredMember returns it and leaves
    // the typed reader to refuse it.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

bool boolean(const nlohmann::json& value, std::string_view name) {
    if (!value.is_boolean()) {
        mismatch(name, "true or false");
    }
    return value.get<bool>();
}

std::int64_t int64(const nlohmann::json& value, std::string_view name) {
    const auto whole = wholeNumber(value);
    // The upper bound is exclusive, as the largest std::int64_t is 2^63 - 1; -2^63 itself is
    // accepted.
    if (!whole || *whole < -0x1p63L || *whole >= 0x1p63L) {
        mismatch(name, "a whole number");
    }
    return static_cast<std::int64_t>(*whole);
}

std::uint32_t uint32(const nlohmann::json& value, std::string_view name) {
    const auto whole = wholeNumber(value);
    if (!whole || *whole < 0 || *whole > std::numeric_limits<std::uint32_t>::max()) {
        mismatch(name, "a whole number from 0 to 4294967295");
    }
    return static_cast<std::uint32_t>(*whole);
}

double number(const nlohmann::json& value, std::string_view name) {
    if (!value.is_number()) {
        mismatch(name, "a number");
    }
    // Integers are accepted too and converted; above 2^53 the nearest double may differ from the
    // written number.
    return value.get<double>();
}

std::string string(const nlohmann::json& value, std::string_view name) {
    if (!value.is_string()) {
        mismatch(name, "a text");
    }
    return value.get<std::string>();
}

namespace {

template <typename Read> auto optionalValue(const nlohmann::json& object, std::string_view key, Read read) {
    const auto* member = optionalMember(object, key);
    // Only absence or null gives none; a member of the wrong type still throws from read.
    return member ? std::optional(read(*member, key)) : std::nullopt;
}

} // namespace

std::optional<bool> optionalBoolean(const nlohmann::json& object, std::string_view key) {
    return optionalValue(object, key, boolean);
}

std::optional<double> optionalNumber(const nlohmann::json& object, std::string_view key) {
    return optionalValue(object, key, number);
}

std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key) {
    return optionalValue(object, key, string);
}

} // namespace kestrovane::decoding
