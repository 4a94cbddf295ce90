#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The preferences store: typed values under plain string keys, a missing key
// kept apart from any stored value. Each read answers none when the key is
// missing or holds another kind of value (a double read also takes an integer).
// Reads are safe from any thread; writes happen on the main thread, which is
// where `changed` fires.
//
// Values are held as JSON in the form the file store writes, so both stores
// keep kinds apart the same way:
//   bool -> true/false, integer -> 42, double -> 42.0 (always with a fraction
//   or exponent), string -> "text", string list -> ["a", "b"],
//   data -> {"$data": "<base64>"}, nested JSON -> {"$json": <value>}.
// Values of any other shape found in a file are kept and written back as they
// are, but no typed read answers them.
class UserDefaultsStore {
public:
    virtual ~UserDefaultsStore();
    UserDefaultsStore(const UserDefaultsStore&) = delete;
    UserDefaultsStore& operator=(const UserDefaultsStore&) = delete;

    [[nodiscard]] bool contains(std::string_view key) const;
    [[nodiscard]] std::optional<bool> boolValue(std::string_view key) const;
    [[nodiscard]] std::optional<std::int64_t> integerValue(std::string_view key) const;
    // An integer within 0 to 4294967295 (key codes, modifier masks); none outside it.
    [[nodiscard]] std::optional<std::uint32_t> unsigned32Value(std::string_view key) const;
    [[nodiscard]] std::optional<double> doubleValue(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> stringValue(std::string_view key) const;
    [[nodiscard]] std::optional<std::vector<std::string>> stringListValue(std::string_view key) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> dataValue(std::string_view key) const;
    [[nodiscard]] std::optional<nlohmann::json> jsonValue(std::string_view key) const;
    // A data value holding UTF-8 JSON, parsed; none when it is not valid JSON.
    [[nodiscard]] std::optional<nlohmann::json> jsonDataValue(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setInteger(std::string_view key, std::int64_t value);
    // Throws std::invalid_argument for infinities and NaN, which JSON cannot hold.
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);
    void setStringList(std::string_view key, const std::vector<std::string>& value);
    void setData(std::string_view key, const std::vector<std::uint8_t>& value);
    void setJson(std::string_view key, const nlohmann::json& value);
    // Stores `value` as data holding its compact JSON text.
    void setJsonData(std::string_view key, const nlohmann::json& value);
    void remove(std::string_view key);

    // The key whose value was set to something different or removed; writing
    // the value a key already holds changes nothing and stays silent.
    [[nodiscard]] Signal<std::string>& changed() { return changed_; }

protected:
    // `entries` is a JSON object in the form above, read from storage.
    explicit UserDefaultsStore(const nlohmann::json& entries);

    // Called after every change, under the store's lock, with all entries.
    virtual void persist(const nlohmann::json& entries) = 0;

private:
    void store(std::string_view key, nlohmann::json value);

    struct State;
    std::unique_ptr<State> state_;
    Signal<std::string> changed_;
};

} // namespace kestrovane
