/*
 * Keeps the preferences as one JSON object in memory and hands the whole of it to persist after
 * each real change. Readers copy an entry under the mutex and convert the copy afterwards, giving
 * nothing when it is missing or of an unsuitable kind. Setters end in store, which drops a value
 * identical to the one held. Both store and remove call persist with the mutex held and emit the
 * change signal after releasing it, so observers may use the store again. Bytes and free-form JSON
 * are wrapped in one-member marker objects to tell them from plain values.
 */
#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"

#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/Base64.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace kestrovane {
namespace {

constexpr std::string_view dataMarker = "$data";
constexpr std::string_view jsonMarker = "$json";

// The payload of a {"<marker>": payload} entry.
const nlohmann::json* marked(const nlohmann::json& entry, std::string_view marker) {
    // An object with a second member, such as {"$data": "x", "a": 1}, does not count as marked.
    // The result points into `entry`, so callers must keep that alive while they use it.
    if (!entry.is_object() || entry.size() != 1) {
        return nullptr;
    }
    const auto found = entry.find(marker);
    return found == entry.end() ? nullptr : &*found;
}

// Equal including the kind of every number, so an integer and a double of the
// same value stay different values.
bool identical(const nlohmann::json& lhs, const nlohmann::json& rhs) {
    // The library's own comparison holds 1 and 1.0 equal, so the types are compared first. Signed
    // and unsigned integers differ here as well, which is why setInteger chooses its kind with
    // care.
    if (lhs.type() != rhs.type() || lhs.size() != rhs.size()) {
        return false;
    }
    if (lhs.is_object()) {
        // The library's default objects are sorted by key, so equal objects yield their keys in
        // step. The sizes already match, so `right` cannot run past its end.
        for (auto left = lhs.begin(), right = rhs.begin(); left != lhs.end(); ++left, ++right) {
            if (left.key() != right.key() || !identical(*left, *right)) {
                return false;
            }
        }
        return true;
    }
    if (lhs.is_array()) {
        for (std::size_t index = 0; index < lhs.size(); ++index) {
            if (!identical(lhs[index], rhs[index])) {
                return false;
            }
        }
        return true;
    }
    return lhs == rhs;
}

} // namespace

struct UserDefaultsStore::State {
    mutable std::mutex mutex;
    nlohmann::json entries = nlohmann::json::object();

    // Returns a copy, so the caller can examine it without the lock while another thread changes
    // the entries.
    std::optional<nlohmann::json> entry(std::string_view key) const {
        std::lock_guard lock(mutex);
        const auto found = entries.find(key);
        return found == entries.end() ? std::nullopt : std::optional(*found);
    }
};

UserDefaultsStore::UserDefaultsStore(const nlohmann::json& entries) : state_(std::make_unique<State>()) {
    // Anything but an object is dropped and the store starts empty. The entries are set directly,
    // not through store, because persist belongs to a derived class that is not constructed yet.
    if (entries.is_object()) {
        state_->entries = entries;
    }
}

UserDefaultsStore::~UserDefaultsStore() = default;

bool UserDefaultsStore::contains(std::string_view key) const {
    return state_->entry(key).has_value();
}

std::optional<bool> UserDefaultsStore::boolValue(std::string_view key) const {
    const auto entry = state_->entry(key);
    return entry && entry->is_boolean() ? std::optional(entry->get<bool>()) : std::nullopt;
}

std::optional<std::int64_t> UserDefaultsStore::integerValue(std::string_view key) const {
    const auto entry = state_->entry(key);
    if (!entry || !entry->is_number_integer()) {
        return std::nullopt;
    }
    // An unsigned value above the signed maximum would turn negative in the conversion, so
    // 9223372036854775808 gives nothing.
    if (entry->is_number_unsigned() && entry->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return entry->get<std::int64_t>();
}

std::optional<std::uint32_t> UserDefaultsStore::unsigned32Value(std::string_view key) const {
    const auto value = integerValue(key);
    // Checked before the cast, which would turn -1 into 4294967295.
    if (!value || *value < 0 || *value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

std::optional<double> UserDefaultsStore::doubleValue(std::string_view key) const {
    const auto entry = state_->entry(key);
    // Integers are accepted too, though beyond 2^53 a double may not hold them exactly.
    return entry && entry->is_number() ? std::optional(entry->get<double>()) : std::nullopt;
}

std::optional<std::string> UserDefaultsStore::stringValue(std::string_view key) const {
    const auto entry = state_->entry(key);
    return entry && entry->is_string() ? std::optional(entry->get<std::string>()) : std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaultsStore::stringListValue(std::string_view key) const {
    const auto entry = state_->entry(key);
    if (!entry || !entry->is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const auto& element : *entry) {
        if (!element.is_string()) {
            // One element of another kind rejects the whole list rather than shortening it. An
            // empty array still gives an empty list, unlike a missing entry.
            return std::nullopt;
        }
        list.push_back(element.get<std::string>());
    }
    return list;
}

std::optional<std::vector<std::uint8_t>> UserDefaultsStore::dataValue(std::string_view key) const {
    const auto entry = state_->entry(key);
    const auto* payload = entry ? marked(*entry, dataMarker) : nullptr;
    if (payload == nullptr || !payload->is_string()) {
        return std::nullopt;
    }
    return base64Decoded(payload->get_ref<const std::string&>());
}

std::optional<nlohmann::json> UserDefaultsStore::jsonValue(std::string_view key) const {
    const auto entry = state_->entry(key);
    const auto* payload = entry ? marked(*entry, jsonMarker) : nullptr;
    return payload != nullptr ? std::optional(*payload) : std::nullopt;
}

std::optional<nlohmann::json> UserDefaultsStore::jsonDataValue(std::string_view key) const {
    const auto data = dataValue(key);
    if (!data) {
        return std::nullopt;
    }
    // Bytes that are not valid JSON give a discarded value instead of an exception, and the caller
    // gets nothing, as for a missing entry.
    auto parsed = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
    return parsed.is_discarded() ? std::nullopt : std::optional(std::move(parsed));
}

void UserDefaultsStore::setBool(std::string_view key, bool value) {
    store(key, value);
}

void UserDefaultsStore::setInteger(std::string_view key, std::int64_t value) {
    // Non-negative integers as unsigned, the kind the JSON parser gives them.
    store(key, value >= 0 ? nlohmann::json(static_cast<std::uint64_t>(value)) : nlohmann::json(value));
}

void UserDefaultsStore::setDouble(std::string_view key, double value) {
    // JSON text has no form for NaN or infinity, so they are refused before the stored entry is
    // touched.
    if (!std::isfinite(value)) {
        throw std::invalid_argument("The preference \"" + std::string(key) +
                                    "\" cannot hold a number that is not finite.");
    }
    store(key, value);
}

void UserDefaultsStore::setString(std::string_view key, std::string_view value) {
    store(key, value);
}

void UserDefaultsStore::setStringList(std::string_view key, const std::vector<std::string>& value) {
    store(key, value);
}

void UserDefaultsStore::setData(std::string_view key, const std::vector<std::uint8_t>& value) {
    // The nested braces make an object with one member, {"$data": "<base64>"}, the form dataValue
    // looks for.
    store(key, {{dataMarker, base64Encoded(value)}});
}

void UserDefaultsStore::setJson(std::string_view key, const nlohmann::json& value) {
    // Wrapping keeps the kinds apart: a string set here is found by jsonValue but not by
    // stringValue.
    store(key, {{jsonMarker, value}});
}

void UserDefaultsStore::setJsonData(std::string_view key, const nlohmann::json& value) {
    // Stored as the bytes of the compact text, so it must be read with jsonDataValue; jsonValue
    // does not find it.
    const auto text = writeJson(value, JsonLayout::compact);
    setData(key, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void UserDefaultsStore::remove(std::string_view key) {
    {
        std::lock_guard lock(state_->mutex);
        const auto found = state_->entries.find(key);
        if (found == state_->entries.end()) {
            // Removing an absent key neither persists nor notifies.
            return;
        }
        state_->entries.erase(found);
        // Called under the lock so that snapshots are handed over in the order of the changes;
        // otherwise an older one could arrive last and be the one kept.
        persist(state_->entries);
    }
    changed_.emit(std::string(key));
}

void UserDefaultsStore::store(std::string_view key, nlohmann::json value) {
    {
        std::lock_guard lock(state_->mutex);
        auto& entries = state_->entries;
        const auto found = entries.find(key);
        // Replacing the integer 1 with the double 1.0 passes this test and counts as a change,
        // since the kinds differ.
        if (found != entries.end() && identical(*found, value)) {
            return;
        }
        entries[std::string(key)] = std::move(value);
        persist(entries);
    }
    // Emitted once the lock is released, because a slot that reads a preference locks the same
    // mutex and would deadlock.
    changed_.emit(std::string(key));
}

} // namespace kestrovane
