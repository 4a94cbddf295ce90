/*
 * Composes the text of both exceptions once, at construction, and leaves it to std::runtime_error
 * to keep it for what().
 */
#include "StoreFeature/NativeExtensions/ExtensionServiceError.hpp"

namespace kestrovane {
namespace {

std::string sentence(ExtensionServiceError::Kind kind, const std::string& value) {
    using Kind = ExtensionServiceError::Kind;
    // Without a default label a compiler can warn when a new kind has no sentence here.
    switch (kind) {
    case Kind::missingExtension:
        return "Extension not found: " + value;
    case Kind::missingResult:
        return "Extension returned no result for " + value;
    case Kind::processExited:
        return "Extension process exited: " + value;
    case Kind::timedOut:
        return "Extension timed out while handling " + value;
    case Kind::writeFailed:
        return "Extension input failed: " + value;
    case Kind::responseTooLarge:
        return "Extension response exceeded the buffer limit: " + value;
    }
    return value;
}

} // namespace

// The base is initialised before the members, so the sentence is built before value is moved from.
ExtensionServiceError::ExtensionServiceError(Kind kind, std::string value)
    : std::runtime_error(sentence(kind, value)), kind_(kind), value_(std::move(value)) {}

// Code "E1" and message "denied" read "E1: denied".
ExtensionProtocolError::ExtensionProtocolError(std::optional<std::string> code, std::string message)
    : std::runtime_error(code ? *code + ": " + message : message) {}

} // namespace kestrovane
