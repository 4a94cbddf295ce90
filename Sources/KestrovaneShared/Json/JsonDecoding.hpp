#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrovane {

// Why a JSON document could not be read into a value. Readers that fall back to
// defaults catch it; the kind tells a missing member from a malformed one.
class JsonDecodingError : public std::runtime_error {
public:
    enum class Kind { keyNotFound, typeMismatch, dataCorrupted };

    JsonDecodingError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    [[nodiscard]] Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Strict readers of JSON members. Whole-number readers accept integers and
// floating values with no fraction ("5.0"), nothing else; `name` is the member
// name used in the error message.
namespace decoding {

// The member `key` of `object`; throws typeMismatch when `object` is not an
// object, keyNotFound when the member is absent.
[[nodiscard]] const nlohmann::json& requiredMember(const nlohmann::json& object, std::string_view key);

// The member `key`, or nullptr when it is absent or null (an optional field).
[[nodiscard]] const nlohmann::json* optionalMember(const nlohmann::json& object, std::string_view key);

[[nodiscard]] bool boolean(const nlohmann::json& value, std::string_view name);
[[nodiscard]] std::int64_t int64(const nlohmann::json& value, std::string_view name);
[[nodiscard]] std::uint32_t uint32(const nlohmann::json& value, std::string_view name);
[[nodiscard]] double number(const nlohmann::json& value, std::string_view name);
[[nodiscard]] std::string string(const nlohmann::json& value, std::string_view name);

// The member `key` read as above, or none when it is absent or null.
[[nodiscard]] std::optional<bool> optionalBoolean(const nlohmann::json& object, std::string_view key);
[[nodiscard]] std::optional<double> optionalNumber(const nlohmann::json& object, std::string_view key);
[[nodiscard]] std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key);

} // namespace decoding
} // namespace kestrovane
