/*
 * Looks colours up in a fixed table, from name to components and from components to name. The
 * table holds hex text, which the parser turns into numbers when a lookup needs them, while an
 * exact match compares hex text directly. Every search runs in table order, so the first of two
 * equal colours wins.
 */
#include "KestrovaneColor/ColorNameCatalog.hpp"

#include "KestrovaneColor/ColorParser.hpp"
#include "KestrovaneColor/ColorTextFormatter.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <array>
#include <limits>

namespace kestrovane::ColorNameCatalog {
namespace {

// The hex digits must be upper case, as the formatter writes them, or exactName would miss the
// entry.
constexpr std::array<Entry, 35> catalog{{
    {"Black", "#000000"},    {"Silver", "#C0C0C0"},    {"Gray", "#808080"},       {"White", "#FFFFFF"},
    {"Maroon", "#800000"},   {"Red", "#FF0000"},       {"Purple", "#800080"},     {"Fuchsia", "#FF00FF"},
    {"Green", "#008000"},    {"Lime", "#00FF00"},      {"Olive", "#808000"},      {"Yellow", "#FFFF00"},
    {"Navy", "#000080"},     {"Blue", "#0000FF"},      {"Teal", "#008080"},       {"Aqua", "#00FFFF"},
    {"Orange", "#FFA500"},   {"Pink", "#FFC0CB"},      {"Brown", "#A52A2A"},      {"Coral", "#FF7F50"},
    {"Crimson", "#DC143C"},  {"Gold", "#FFD700"},      {"Indigo", "#4B0082"},     {"Khaki", "#F0E68C"},
    {"Lavender", "#E6E6FA"}, {"Magenta", "#FF00FF"},   {"Mint Cream", "#F5FFFA"}, {"Plum", "#DDA0DD"},
    {"Salmon", "#FA8072"},   {"Sky Blue", "#87CEEB"},  {"Slate Blue", "#6A5ACD"}, {"Slate Gray", "#708090"},
    {"Tomato", "#FF6347"},   {"Turquoise", "#40E0D0"}, {"Violet", "#EE82EE"},
}};

// Applied to both sides of the comparison, so "Slate Blue" in the table and "slate-blue" from a
// caller both become "slateblue".
std::string comparable(std::string_view name) {
    auto folded = text::lowercased(text::trimmed(name));
    std::erase_if(folded, [](char character) { return character == ' ' || character == '-'; });
    return folded;
}

// An entry whose hex text could not be read would count as opaque black.
ColorComponents components(const Entry& entry) {
    return ColorParser::hex(entry.hex).value_or(ColorComponents{});
}

} // namespace

std::span<const Entry> entries() {
    return catalog;
}

std::optional<ColorComponents> color(std::string_view name) {
    const auto wanted = comparable(name);
    // Not a table entry, so neither name search can return it.
    if (wanted == "transparent") {
        return ColorComponents{0, 0, 0, 0};
    }
    for (const auto& entry : catalog) {
        if (comparable(entry.name) == wanted) {
            return components(entry);
        }
    }
    return std::nullopt;
}

std::optional<std::string> exactName(const ColorComponents& color) {
    // Leaving alpha out keeps the text in the seven-character form of the entries. Components are
    // rounded to bytes first: 0.5 in each channel becomes "#808080", so it is "Gray".
    const auto hex = ColorTextFormatter::hexText(color.red, color.green, color.blue, color.alpha, false);
    for (const auto& entry : catalog) {
        if (entry.hex == hex) {
            return std::string(entry.name);
        }
    }
    return std::nullopt;
}

std::string nearestName(const ColorComponents& color) {
    const Entry* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& entry : catalog) {
        const auto candidate = components(entry);
        const double red = color.red - candidate.red;
        const double green = color.green - candidate.green;
        const double blue = color.blue - candidate.blue;
        const double distance = red * red + green * green + blue * blue;
        // The null test accepts the first entry even when the distance is NaN or infinite, so the
        // pointer is set before it is read below. The strict "<" keeps the earlier entry on a tie.
        if (best == nullptr || distance < bestDistance) {
            best = &entry;
            bestDistance = distance;
        }
    }
    return std::string(best->name);
}

} // namespace kestrovane::ColorNameCatalog
