#pragma once

#include <set>
#include <string>
#include <vector>

namespace kestrovane::test {

// The names among `names` that no symbol drawing of the program has (the views would
// draw the neutral fallback for them). A test that enumerates every symbol name a table
// or a function can give checks them here.
[[nodiscard]] std::vector<std::string> symbolsWithoutDrawing(const std::set<std::string>& names);

} // namespace kestrovane::test
