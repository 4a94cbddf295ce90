#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"

#include <map>
#include <optional>
#include <string>

namespace kestrovane::ExtensionRuntimeContext {

// The value a request's context holds under `key`, if any.
inline std::optional<std::string> value(const std::map<std::string, std::string>& context, const std::string& key) {
    const auto found = context.find(key);
    return found == context.end() ? std::nullopt : std::optional(found->second);
}

inline std::optional<std::string> value(const ExtensionRuntimeRequest& request, const std::string& key) {
    return value(request.context, key);
}

// The value under `key`, or `fallback` when the context holds none.
inline std::string valueOr(const ExtensionRuntimeRequest& request, const std::string& key,
                           const std::string& fallback = {}) {
    return value(request, key).value_or(fallback);
}

} // namespace kestrovane::ExtensionRuntimeContext
