#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"

#include <optional>
#include <string>

// The address as its text, so a comparison failure prints it; none for none.
inline std::optional<std::string> urlText(const std::optional<kestrovane::URL>& url) {
    return url ? std::optional(url->absoluteString()) : std::nullopt;
}
