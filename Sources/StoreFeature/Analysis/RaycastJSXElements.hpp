#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One attribute of an element's opening tag as written.
struct RaycastJSXAttribute {
    std::string name{};                      // empty for a spread ({...props})
    std::optional<std::string> expression{}; // the text between the braces of a value written in braces

    bool operator==(const RaycastJSXAttribute&) const = default;
};

// Reads JSX elements in source text, which is never run: their attributes,
// where they stand, and whether what they show is written as literals. Positions
// are byte offsets into UTF-8 text.
namespace RaycastJSXElements {

// The attributes of the opening tag whose name ends at `afterName`, in order;
// none when the tag does not close.
[[nodiscard]] std::optional<std::vector<RaycastJSXAttribute>> attributes(std::string_view source,
                                                                         std::size_t afterName);

// Whether the element whose "<" is at `tagStart` is written as a child in the
// element tree (after another tag, or first in the text), rather than made by an
// expression: a callback of `.map`, a condition, an array, a function's return.
[[nodiscard]] bool standsInTree(std::string_view source, std::size_t tagStart);

// Whether a braced value is built from literals alone: strings without
// substitutions, numbers, true, false, null, undefined, the API's constants
// (Icon, Color and Image members), and arrays, objects and elements of these.
// Anything that names a variable or calls a function is not.
[[nodiscard]] bool isConstant(std::string_view expression);

} // namespace RaycastJSXElements

} // namespace kestrovane
