/*
 * Builds the method and parameters of requests to the host and turns a response line back into a
 * snapshot. Decoding checks the document, then the id, then "error", and only then "result".
 */
#include "StoreFeature/JavaScript/GenericJSHostProtocol.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeError.hpp"

namespace kestrovane {

using nlohmann::json;

GenericJSRequest genericJSSnapshotRequest(const std::optional<std::string>& actionID) {
    if (!actionID) {
        return {GenericJSMethod::snapshot, json::object()};
    }
    return {GenericJSMethod::surfaceSnapshot, json{{"actionID", *actionID}}};
}

GenericJSRequest genericJSInvokeRequest(const std::string& actionID, const std::map<std::string, std::string>& values) {
    return {GenericJSMethod::invoke, json{{"actionID", actionID}, {"values", values}}};
}

GenericJSSnapshot decodeGenericJSResponse(std::string_view line, const std::string& requestID) {
    using Kind = GenericJSRuntimeError::Kind;
    const auto document = parseGenericJSDocument(line);
    if (!document || !document->is_object()) {
        throw GenericJSRuntimeError(Kind::invalidResponse);
    }
    const auto id = document->find("id");
    // The id must be a JSON string: a numeric 7 does not match "7".
    if (id == document->end() || !id->is_string() || id->get_ref<const std::string&>() != requestID) {
        throw GenericJSRuntimeError(Kind::invalidResponse);
    }
    try {
        // The `remote` error thrown here leaves the function, since the handler below takes
        // decoding errors only.
        if (const auto* error = decoding::optionalMember(*document, "error")) {
            throw GenericJSRuntimeError(Kind::remote, decoding::string(*error, "error"));
        }
        if (const auto* result = decoding::optionalMember(*document, "result")) {
            return decodeGenericJSSnapshot(*result);
        }
    } catch (const JsonDecodingError&) {
    }
    // Reached with neither member present, or after a decoding error from either one, so both
    // cases give the same `invalidResponse`.
    throw GenericJSRuntimeError(Kind::invalidResponse);
}

} // namespace kestrovane
