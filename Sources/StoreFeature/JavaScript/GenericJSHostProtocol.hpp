#pragma once

#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The lines a JavaScript command's host reads and writes: one compact JSON object
// per line, {"id", "method", "params"} in, {"id", "result" or "error"} out. Free of Qt.
namespace kestrovane {

namespace GenericJSMethod {
inline constexpr const char* start = "start";
inline constexpr const char* snapshot = "snapshot";
inline constexpr const char* surfaceSnapshot = "surface.snapshot";
inline constexpr const char* invoke = "action.invoke";
} // namespace GenericJSMethod

// The method and parameters of a snapshot request: "snapshot" with {} without an
// action id, "surface.snapshot" with {"actionID"} with one.
struct GenericJSRequest {
    std::string method{};
    nlohmann::json params;
};
[[nodiscard]] GenericJSRequest genericJSSnapshotRequest(const std::optional<std::string>& actionID);
[[nodiscard]] GenericJSRequest genericJSInvokeRequest(const std::string& actionID,
                                                      const std::map<std::string, std::string>& values);

// The snapshot a response line carries for the request `requestID`. Throws
// GenericJSRuntimeError: `remote` with the host's "error" text (even beside a
// "result"), `invalidResponse` for a line that is not a response to that request
// or whose "result" is missing or not a readable snapshot.
[[nodiscard]] GenericJSSnapshot decodeGenericJSResponse(std::string_view line, const std::string& requestID);

} // namespace kestrovane
