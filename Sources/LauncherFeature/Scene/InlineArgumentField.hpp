#pragma once

#include <string>

namespace kestrovane {

struct LauncherInlineArgument;

// The look of one inline argument's field beside the query.
namespace InlineArgumentField {

// A compact field is narrower but uses the larger font.
struct Metrics {
    double fontSize = 0; // semibold
    double horizontalPadding = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Metrics&) const = default;
};

// The inside border, drawn only on the focused field.
struct Border {
    double opacity = 0; // of the primary colour
    double lineWidth = 0;

    bool operator==(const Border&) const = default;
};

// The trimmed placeholder, else the title.
[[nodiscard]] std::string prompt(const LauncherInlineArgument& argument);
[[nodiscard]] Metrics metrics(bool compact);
// The field's width for the text it shows (its value, else its prompt) `textWidth`
// wide: a compact field grows from its own width to show it whole, up to a regular
// field's, past which the text scrolls or ends in "…"; a regular field keeps its width.
[[nodiscard]] double width(bool compact, double textWidth);
[[nodiscard]] Border border(bool isFocused);

} // namespace InlineArgumentField

} // namespace kestrovane
