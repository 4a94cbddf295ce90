#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

struct CommandFormOption;

// What the keys choose on a closed dropdown: the arrows step through its options,
// a typed letter jumps to the next option whose title starts with it. Each answers
// the value to write, none when the choice stays as it is.
namespace LauncherFormOptionKeys {

// `step` options on from the selected one, stopping at the first and the last.
[[nodiscard]] std::optional<std::string> stepped(std::string_view value, const std::vector<CommandFormOption>& options,
                                                 int step);
// The first option after the selected one, round to the start, whose title begins
// with `typed`, ignoring case and accents.
[[nodiscard]] std::optional<std::string> typed(std::string_view value, const std::vector<CommandFormOption>& options,
                                               std::string_view typed);
// The same from the option at `from`, as an open list moves: the position of the
// next option whose title begins with `typed`; none when no title does.
[[nodiscard]] std::optional<std::size_t> typedPosition(std::size_t from, const std::vector<CommandFormOption>& options,
                                                       std::string_view typed);

} // namespace LauncherFormOptionKeys
} // namespace kestrovane
