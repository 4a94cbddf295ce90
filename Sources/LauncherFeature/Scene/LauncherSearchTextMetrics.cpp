/*
 * Measures query text in one fixed font, so whatever is placed by these widths agrees on where the
 * text ends.
 */
#include "LauncherFeature/Scene/LauncherSearchTextMetrics.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Scene/LauncherTextMeasurer.hpp"

#include <algorithm>
#include <cmath>

namespace kestrovane::LauncherSearchTextMetrics {

namespace {

constexpr LauncherFont queryFont{.size = 21, .weight = LauncherFontWeight::regular};

} // namespace

double searchTextWidth(const LauncherTextMeasurer& measurer, std::string_view text) {
    return std::ceil(measurer.width(text, queryFont));
}

std::optional<double> inlineArgumentQueryFieldWidth(const LauncherTextMeasurer& measurer, std::string_view query,
                                                    bool hasInlineArguments) {
    if (!hasInlineArguments) {
        return std::nullopt;
    }
    // The view below refers to text held elsewhere, so this local must live until the measurement
    // is done.
    const auto trimmed = text::trimmed(query);
    const std::string_view measured = trimmed.empty() ? std::string_view(" ") : std::string_view(trimmed);
    // A measured width of 71 gives 81, while 20 is raised to 40 and 300 is cut to 260.
    return std::clamp(searchTextWidth(measurer, measured) + 10, 40.0, 260.0);
}

} // namespace kestrovane::LauncherSearchTextMetrics
