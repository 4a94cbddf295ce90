/*
 * Turns the kind of a runtime failure into the sentence the exception carries as its what() text,
 * and keeps the kind beside it for kind() to return.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"

namespace kestrovane {
namespace {

std::string sentence(GenericJSRuntimeError::Kind kind, const std::string& payload) {
    using Kind = GenericJSRuntimeError::Kind;
    // Without a default label, compilers can warn about a new kind that has no sentence; the
    // return after the switch serves only values outside the enumeration.
    switch (kind) {
    case Kind::processExited:
        return "JavaScript runtime exited while running " + payload + ".";
    case Kind::remote:
        return payload;
    case Kind::artifactMissing:
        return "Prepared JavaScript runtime artifact is missing.";
    case Kind::sessionMissing:
        return "JavaScript runtime session is not active.";
    case Kind::invalidResponse:
        return "JavaScript runtime returned an invalid response.";
    case Kind::initialContentTimedOut:
        return "The extension did not produce content before the loading timeout.";
    case Kind::requestTimedOut:
        return "The extension stopped responding and its runtime session was terminated.";
    case Kind::responseTooLarge:
        return "The extension returned more data than Kestrovane can safely display.";
    }
    return payload;
}

} // namespace

// Only `processExited` and `remote` use the payload; for the other kinds it is ignored.
GenericJSRuntimeError::GenericJSRuntimeError(Kind kind, const std::string& payload)
    : std::runtime_error(sentence(kind, payload)), kind_(kind) {}

} // namespace kestrovane
