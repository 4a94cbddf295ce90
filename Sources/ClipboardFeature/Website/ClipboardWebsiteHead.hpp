#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"

#include <string>

namespace kestrovane {

// A fetched page: its text and the address its relative links resolve against.
struct ClipboardWebsiteHead {
    std::string html;
    URL baseURL;

    bool operator==(const ClipboardWebsiteHead&) const = default;
};

} // namespace kestrovane
