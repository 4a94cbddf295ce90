/*
 * Works out the query row's geometry and focus moves from plain values, without holding focus or
 * text itself. Positions build on the measured width of the query, and argument values come from
 * the stored map with the default as fallback. Focus answers have two levels: an empty optional
 * means no move, while a FocusTarget without an id means the query field.
 */
#include "LauncherFeature/Scene/LauncherSearchInputRow.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "LauncherFeature/Scene/LauncherSearchTextMetrics.hpp"

#include <algorithm>

namespace kestrovane::LauncherSearchInputRow {

bool showsHint(const std::optional<LauncherCommand>& hintCommand) {
    return hintCommand && hintCommand->identity().category != CommandCategory::tracking;
}

// The query is measured as typed, not trimmed: a width of 100.3 rounds up to 101 and puts the hint
// at 106.
double hintOffset(const LauncherTextMeasurer& measurer, std::string_view query) {
    return LauncherSearchTextMetrics::searchTextWidth(measurer, query) + 5;
}

double hintWidth(double areaWidth, double hintOffset, double naturalWidth) {
    constexpr double minimumWidth = 44;
    const double room = areaWidth - hintOffset;
    // The smaller of the two widths is the limit, so a short hint still shows in a narrow gap.
    // With 30 points left, a hint 30 wide is drawn whole, but one 120 wide gives 0; with 100 left
    // it is cut to 100.
    if (room < std::min(naturalWidth, minimumWidth)) {
        return 0;
    }
    return std::min(naturalWidth, room);
}

double glowX(const LauncherTextMeasurer& measurer, double searchCaretX, std::string_view query) {
    // Zero counts as a reported caret, and the inner limit keeps the glow from starting left of
    // the field.
    if (searchCaretX >= 0) {
        return std::max(searchCaretX - 1, 0.0);
    }
    return query.empty() ? 0 : LauncherSearchTextMetrics::searchTextWidth(measurer, query) + 1;
}

std::string argumentValue(const LauncherInlineArgument& argument, const std::map<std::string, std::string>& values) {
    // A stored empty string wins over the default, so a field that was cleared stays empty.
    if (const auto stored = values.find(argument.id); stored != values.end()) {
        return stored->second;
    }
    return argument.defaultValue.value_or("");
}

std::optional<FocusTarget> focusTarget(const std::vector<LauncherInlineArgument>& arguments,
                                       const std::map<std::string, std::string>& values,
                                       SelectionSource selectionSource) {
    // Tested before the selection source, so losing the arguments returns focus to the query
    // whatever made the selection.
    if (arguments.empty()) {
        return FocusTarget{};
    }
    if (selectionSource != SelectionSource::keyboard) {
        return std::nullopt;
    }
    // The check sees the resolved value, so a default is considered where nothing is stored.
    // Without a match the first argument is taken, which exists because the empty list returned
    // above.
    const auto blankRequired = std::find_if(arguments.begin(), arguments.end(), [&](const auto& argument) {
        return isMissingRequiredValue(argument, argumentValue(argument, values));
    });
    const auto& target = blankRequired == arguments.end() ? arguments.front() : *blankRequired;
    return FocusTarget{target.id};
}

std::optional<FocusTarget> fieldAfter(const std::vector<LauncherInlineArgument>& arguments,
                                      const std::optional<std::string>& focusedArgumentID, bool backward) {
    // Position 0 is the query field, position n the n-th argument's.
    const auto focused = std::find_if(arguments.begin(), arguments.end(),
                                      [&](const auto& argument) { return argument.id == focusedArgumentID; });
    // No focused id, or one that is no longer among the arguments, counts as the query field. With
    // two arguments and the second focused, the position is 2: forward gives 3 and no target,
    // backward gives 1 and the first argument.
    const auto position = focused == arguments.end() ? 0 : focused - arguments.begin() + 1;
    const auto next = position + (backward ? -1 : 1);
    if (next < 0 || next > static_cast<std::ptrdiff_t>(arguments.size())) {
        return std::nullopt;
    }
    return next == 0 ? FocusTarget{} : FocusTarget{arguments[static_cast<std::size_t>(next - 1)].id};
}

} // namespace kestrovane::LauncherSearchInputRow
