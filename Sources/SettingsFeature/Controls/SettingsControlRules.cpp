/*
 * Computes the texts, choices and positions that settings rows, pages and the sidebar show, from
 * arguments alone. Dropdowns and the application picker share one first-match search, and each has
 * its own fallback when nothing matches. The layout functions clamp their results so that content,
 * labels and scrolling stay within bounds even when space runs short. Sidebar and number input
 * report "nothing" as an empty optional, which callers must check before use.
 */
#include "SettingsFeature/Controls/SettingsControlRules.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <charconv>

namespace kestrovane {
namespace {

constexpr double pageSideInset = 28;

// The index of the first option that matches, if any.
template <typename Option, typename Matches>
std::optional<std::size_t> firstIndexWhere(const std::vector<Option>& options, Matches matches) {
    const auto found = std::find_if(options.begin(), options.end(), matches);
    if (found == options.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - options.begin());
}

} // namespace

SettingsControlRules::Explanation
SettingsControlRules::launchAtLoginExplanation(const std::string& status,
                                               const std::optional<std::string>& errorMessage) {
    // An error that is present but empty has no text to show, so the status sentence is used
    // below, still marked as an error.
    if (errorMessage && !errorMessage->empty()) {
        return {*errorMessage, true};
    }
    // The full stop is added here, so the status must come without one: "Enabled" ends the text as
    // "Enabled."
    return {"Open Kestrovane automatically after signing in. " + status + ".", errorMessage.has_value()};
}

std::optional<std::size_t> SettingsControlRules::dropdownIndex(const std::vector<DropdownOption>& options,
                                                               const std::string& selection) {
    return firstIndexWhere(options, [&selection](const DropdownOption& option) { return option.value == selection; });
}

std::string SettingsControlRules::dropdownTitle(const std::vector<DropdownOption>& options,
                                                const std::string& selection) {
    const auto index = dropdownIndex(options, selection);
    return index ? options[*index].title : std::string();
}

std::string SettingsControlRules::selectionValue(const InstalledApplicationOption& option) {
    // An absent identifier becomes the empty text, so an empty selection finds the first option
    // without one.
    return option.bundleIdentifier.value_or("");
}

std::optional<std::size_t>
SettingsControlRules::selectedApplicationIndex(const std::vector<InstalledApplicationOption>& options,
                                               const std::string& selection) {
    return firstIndexWhere(options, [&selection](const InstalledApplicationOption& option) {
        return selectionValue(option) == selection;
    });
}

InstalledApplicationOption
SettingsControlRules::selectedApplication(const std::vector<InstalledApplicationOption>& options,
                                          const std::string& selection) {
    const auto index = selectedApplicationIndex(options, selection);
    // A selection whose application is no longer listed falls back to System Default instead of
    // failing.
    return index ? options[*index] : InstalledApplicationOption::systemDefault();
}

std::optional<std::string> SettingsControlRules::applicationIconPath(const InstalledApplicationOption& option) {
    // Without an identifier the option's own iconPath is ignored, even if it is set.
    return option.bundleIdentifier ? option.iconPath : std::nullopt;
}

double SettingsControlRules::iconPlaceholderSymbolSize(double iconSize) {
    // Small icons get a larger share so the symbol stays readable: size 16 gives 9.92, while 32
    // gives 17.6.
    return iconSize * (iconSize <= 16 ? 0.62 : 0.55);
}

double SettingsControlRules::pageContentWidth(double availableWidth, double maxWidth) {
    // The insets come off after the width is capped: 900 available with a maximum of 700 gives
    // 644. A column narrower than both insets gives 0, not a negative width.
    return std::max(0.0, std::min(availableWidth, maxWidth) - 2 * pageSideInset);
}

double SettingsControlRules::revealedContentY(const ScrolledPage& view, double itemTop, double itemHeight,
                                              double margin) {
    // The furthest offset is 0 when the content is shorter than the viewport, which also keeps the
    // bounds of the final clamp in order.
    const double lowest = std::max(0.0, view.contentHeight - view.viewportHeight);
    double contentY = view.contentY;
    // The bottom edge is tested first. With offset 0, viewport 400, margin 10 and an item at 500
    // of height 40, the bottom lies at 550, so the page moves to 150.
    if (itemTop + itemHeight + margin > contentY + view.viewportHeight) {
        contentY = itemTop + itemHeight + margin - view.viewportHeight;
    }
    // A control taller than the page shows from its top.
    if (itemTop - margin < contentY) {
        // Coming second lets the top edge win. If that item were 600 high, the step above would
        // give 710 and hide its start; this brings the offset back to 490.
        contentY = itemTop - margin;
    }
    return std::clamp(contentY, 0.0, lowest);
}

double SettingsControlRules::sliderStopLabelX(const SliderStops& stops, int index, double labelWidth) {
    const double trackLength = std::max(0.0, stops.sliderWidth - stops.handleWidth);
    // A single stop sits in the middle, which also avoids dividing by zero. The cast keeps the
    // division from dropping the fraction.
    const double fraction = stops.count > 1 ? static_cast<double>(index) / (stops.count - 1) : 0.5;
    const double centre = stops.handleWidth / 2 + fraction * trackLength;
    // With width 200, handle 20, five stops and labels 40 wide, stop 2 is centred at 100 and its
    // label starts at 80. Stop 0 would start at -10 and is held at 0; stop 4 would start at 170
    // and is held at 160.
    return std::clamp(centre - labelWidth / 2, 0.0, std::max(0.0, stops.sliderWidth - labelWidth));
}

std::optional<std::string> SettingsControlRules::sidebarNeighbour(const std::vector<std::string>& visibleIDs,
                                                                  const std::string& current, int step) {
    if (visibleIDs.empty()) {
        return std::nullopt;
    }
    const auto found = std::find(visibleIDs.begin(), visibleIDs.end(), current);
    if (found == visibleIDs.end()) {
        return step > 0 ? visibleIDs.front() : visibleIDs.back();
    }
    // Signed arithmetic lets a step up from the first entry reach -1 before it is clamped to 0; an
    // unsigned index would wrap round to a huge value.
    const auto last = static_cast<std::ptrdiff_t>(visibleIDs.size()) - 1;
    const auto reached = std::clamp<std::ptrdiff_t>((found - visibleIDs.begin()) + step, 0, last);
    return visibleIDs[static_cast<std::size_t>(reached)];
}

std::optional<std::string> SettingsControlRules::sidebarEntryReached(const std::vector<std::string>& visibleIDs,
                                                                     const std::string& current,
                                                                     const std::string& searchText,
                                                                     SidebarArrival arrival) {
    if (visibleIDs.empty()) {
        return std::nullopt;
    }
    // Blank text does not count as a search, so arriving with spaces in the field keeps the
    // current entry if it is listed.
    const bool fromTypedSearch = arrival == SidebarArrival::fromSearchField && !text::trimmed(searchText).empty();
    if (!fromTypedSearch && std::find(visibleIDs.begin(), visibleIDs.end(), current) != visibleIDs.end()) {
        return current;
    }
    return visibleIDs.front();
}

std::optional<std::int64_t> SettingsControlRules::remBasePixels(std::string_view text) {
    // The digit check is needed because from_chars would accept a leading minus sign. It also
    // turns away spaces, "1.5" and "16px".
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char digit) { return digit >= '0' && digit <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t pixels = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pixels);
    // Digits alone can still overflow the integer, which from_chars reports as an error. "0" is
    // refused by the lower bound, while "016" is read as 16.
    if (error != std::errc() || end != text.data() + text.size() || pixels < 1) {
        return std::nullopt;
    }
    return pixels;
}

std::string SettingsControlRules::removalConfirmationTitle(const std::optional<StoreInstalledExtension>& candidate) {
    // Without a candidate the title stays a whole question, "Remove extension?".
    return "Remove " + (candidate ? candidate->title : std::string("extension")) + "?";
}

std::string SettingsControlRules::recorderButtonTitle(bool isRecording, const std::string& shortcutText) {
    // While recording, the prompt hides the current shortcut. The parameter shadows the function
    // of the same name within this body.
    return isRecording ? "Press shortcut..." : shortcutText;
}

std::string SettingsControlRules::shortcutText(bool isEnabled, const KeyboardShortcutDescriptor& shortcut) {
    // Switching a shortcut off changes its text alone; the descriptor is left as it was and shows
    // again once enabled.
    return isEnabled ? shortcut.displayText() : "Off";
}

} // namespace kestrovane
