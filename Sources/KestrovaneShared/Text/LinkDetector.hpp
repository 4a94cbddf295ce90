#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"

#include <string_view>
#include <vector>

namespace kestrovane {

// The links written in free text, in text order: a scheme followed by "/"
// ("https://…", "zoommtg://…", "msteams:/…", "file:///…"), "mailto:" addresses,
// and "www." host names read as http links. Punctuation closing a sentence
// and an unbalanced closing bracket are left out of a link; a run that does not
// parse as a URL is skipped. A search that runs out of time finds nothing.
[[nodiscard]] std::vector<URL> detectedLinks(std::string_view text);

} // namespace kestrovane
