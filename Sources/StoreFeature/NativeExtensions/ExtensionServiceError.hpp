#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace kestrovane {

// Why a native extension could not answer, as the user reads it: a fixed
// sentence followed by the extension id, the method or the system's reason.
class ExtensionServiceError final : public std::runtime_error {
public:
    enum class Kind { missingExtension, missingResult, processExited, timedOut, writeFailed, responseTooLarge };

    ExtensionServiceError(Kind kind, std::string value);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const std::string& value() const { return value_; }

private:
    Kind kind_;
    std::string value_;
};

// The failure an extension reported for a request: "code: message", or the
// message alone without a code.
class ExtensionProtocolError final : public std::runtime_error {
public:
    ExtensionProtocolError(std::optional<std::string> code, std::string message);
};

} // namespace kestrovane
