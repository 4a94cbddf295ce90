/*
 * Converts between retention periods and slider positions through the order of
 * ClipboardHistoryRetentions::allCases, and picks the second line of an ignored application's row.
 */
#include "SettingsFeature/Controls/ClipboardPaneRules.hpp"

#include <algorithm>
#include <cmath>

namespace kestrovane {

int ClipboardPaneRules::retentionIndex(ClipboardHistoryRetention retention) {
    const auto& cases = ClipboardHistoryRetentions::allCases;
    // A period missing from allCases would give the list's size, one past the last stop.
    return static_cast<int>(std::find(cases.begin(), cases.end(), retention) - cases.begin());
}

ClipboardHistoryRetention ClipboardPaneRules::retentionAtSliderValue(double value) {
    const auto& cases = ClipboardHistoryRetentions::allCases;
    const auto last = static_cast<double>(cases.size() - 1);
    // NaN is caught first because clamp would let it through, and casting it to an index is
    // undefined. Otherwise 2.5 gives 3, -4 gives 0 and 9 gives 4.
    const auto index = std::isnan(value) ? 0.0 : std::clamp(std::round(value), 0.0, last);
    return cases.at(static_cast<std::size_t>(index));
}

std::string ClipboardPaneRules::ignoredApplicationSubtitle(const ClipboardIgnoredApplication& application) {
    return application.applicationIdentifier.value_or(application.path.value_or(""));
}

} // namespace kestrovane
