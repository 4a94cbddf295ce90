#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

namespace kestrovane {

// One closure a constructor needs, by its field name, and whether it was given.
using RequiredClosure = std::pair<std::string_view, bool>;

// Throws std::invalid_argument naming the owner and the first closure not given,
// so that a wiring mistake shows where the object is built rather than at its
// first use. Call as requireClosures("Owner", {{"field", bool(dependencies.field)}}).
void requireClosures(std::string_view owner, std::initializer_list<RequiredClosure> closures);

} // namespace kestrovane
