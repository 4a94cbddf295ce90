#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <variant>
#include <vector>

// Hashes of value records, combined field by field so that equal values hash
// alike: optionals feed presence then value, sequences their count then their
// elements, variants their case index then the payload. Hashes stay in the process.
namespace kestrovane::hashing {

inline void combine(std::size_t& seed, std::size_t value) noexcept {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename T> void append(std::size_t& seed, const T& value) noexcept;
template <typename T> void append(std::size_t& seed, const std::optional<T>& value) noexcept;
template <typename T> void append(std::size_t& seed, const std::vector<T>& values) noexcept;
template <typename T, typename Compare> void append(std::size_t& seed, const std::set<T, Compare>& values) noexcept;
template <typename Key, typename Value, typename Compare>
void append(std::size_t& seed, const std::map<Key, Value, Compare>& values) noexcept;
template <typename Clock, typename Duration>
void append(std::size_t& seed, const std::chrono::time_point<Clock, Duration>& value) noexcept;
template <typename... Cases> void append(std::size_t& seed, const std::variant<Cases...>& value) noexcept;

template <typename T> void append(std::size_t& seed, const T& value) noexcept {
    combine(seed, std::hash<T>{}(value));
}

template <typename T> void append(std::size_t& seed, const std::optional<T>& value) noexcept {
    append(seed, value.has_value());
    if (value) {
        append(seed, *value);
    }
}

template <typename T> void append(std::size_t& seed, const std::vector<T>& values) noexcept {
    append(seed, values.size());
    for (const auto& value : values) {
        append(seed, value);
    }
}

// Sorted containers: their order is fixed by their contents, so equal sets and
// maps feed the same sequence whatever order they were filled in.
template <typename T, typename Compare> void append(std::size_t& seed, const std::set<T, Compare>& values) noexcept {
    append(seed, values.size());
    for (const auto& value : values) {
        append(seed, value);
    }
}

template <typename Key, typename Value, typename Compare>
void append(std::size_t& seed, const std::map<Key, Value, Compare>& values) noexcept {
    append(seed, values.size());
    for (const auto& [key, value] : values) {
        append(seed, key);
        append(seed, value);
    }
}

template <typename Clock, typename Duration>
void append(std::size_t& seed, const std::chrono::time_point<Clock, Duration>& value) noexcept {
    append(seed, value.time_since_epoch().count());
}

template <typename... Cases> void append(std::size_t& seed, const std::variant<Cases...>& value) noexcept {
    append(seed, value.index());
    std::visit([&seed](const auto& payload) { append(seed, payload); }, value);
}

// The combined hash of the given fields, in order.
template <typename... Fields> [[nodiscard]] std::size_t of(const Fields&... fields) noexcept {
    std::size_t seed = 0;
    (append(seed, fields), ...);
    return seed;
}

} // namespace kestrovane::hashing

// Declares std::hash for a record whose hash is defined beside its operator==.
#define KESTROVANE_DECLARE_HASH(Type)                                                                                  \
    template <> struct std::hash<Type> { std::size_t operator()(const Type& value) const noexcept; };
