#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kestrovane {

// Opens an activated document link through `opener` when it is an http, https or
// mailto address; any other link keeps its look but opens nothing. Returns whether
// it was opened.
bool activateMarkdownLink(std::string_view address, const std::function<void(const std::string&)>& opener);

} // namespace kestrovane
