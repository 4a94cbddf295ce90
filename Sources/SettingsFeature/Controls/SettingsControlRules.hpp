#pragma once

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "SettingsFeature/InstalledApplicationOption.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The texts and measures the settings rows compute from what they show.
namespace SettingsControlRules {

// The launch-at-login row's second line, red whenever an error is present.
struct Explanation {
    std::string text{};
    bool isError = false;

    bool operator==(const Explanation&) const = default;
};

// The error when there is one to read, else the status sentence.
[[nodiscard]] Explanation launchAtLoginExplanation(const std::string& status,
                                                   const std::optional<std::string>& errorMessage);

// One entry of a settings dropdown.
struct DropdownOption {
    std::string value{};
    std::string title{};

    bool operator==(const DropdownOption&) const = default;
};

// The first option holding `selection`, by its place in `options`.
[[nodiscard]] std::optional<std::size_t> dropdownIndex(const std::vector<DropdownOption>& options,
                                                       const std::string& selection);
// The title of the first option holding `selection`; empty when none does.
[[nodiscard]] std::string dropdownTitle(const std::vector<DropdownOption>& options, const std::string& selection);

// What an application option writes into the picker's selection: its desktop-file id,
// or the empty text for the desktop's default.
[[nodiscard]] std::string selectionValue(const InstalledApplicationOption& option);
// The first option writing `selection`, by its place in `options`.
[[nodiscard]] std::optional<std::size_t>
selectedApplicationIndex(const std::vector<InstalledApplicationOption>& options, const std::string& selection);
// The first option writing `selection`; System Default when none does.
[[nodiscard]] InstalledApplicationOption selectedApplication(const std::vector<InstalledApplicationOption>& options,
                                                             const std::string& selection);
// The icon an option shows in the picker: only an application has one.
[[nodiscard]] std::optional<std::string> applicationIconPath(const InstalledApplicationOption& option);

// The size of the symbol an application icon shows while it has no image.
[[nodiscard]] double iconPlaceholderSymbolSize(double iconSize);

// How wide a page's content is in a column `availableWidth` wide: at most
// `maxWidth`, less the side insets.
[[nodiscard]] double pageContentWidth(double availableWidth, double maxWidth);

// Where a scrolled page moves so that a control the keyboard reached shows whole, with
// `margin` around it: the page's offset (`contentY`) unchanged when it already shows,
// else the least move, never past either end of the content.
struct ScrolledPage {
    double contentY = 0;
    double viewportHeight = 0;
    double contentHeight = 0;
};
[[nodiscard]] double revealedContentY(const ScrolledPage& view, double itemTop, double itemHeight, double margin);

// Where the label of one stop of a slider goes: centred under the stop, kept inside the
// slider's width. The stops spread evenly over the track, which starts and ends half a
// handle in from the slider's edges.
struct SliderStops {
    int count = 0;
    double sliderWidth = 0;
    double handleWidth = 0;
};
[[nodiscard]] double sliderStopLabelX(const SliderStops& stops, int index, double labelWidth);

// The entry of the sidebar that `step` arrow presses from `current` reach among the
// visible ones (`visibleIDs`, in their order), stopping at either end; from an entry
// that is not visible, Down reaches the first and Up the last. None when nothing is visible.
[[nodiscard]] std::optional<std::string> sidebarNeighbour(const std::vector<std::string>& visibleIDs,
                                                          const std::string& current, int step);
// The entry the keyboard stands on when it reaches the sidebar list: `current` while it
// is listed, else the first listed. Down from the search field with a search typed
// (`searchText` not blank) reaches the first match instead. None when nothing is listed.
enum class SidebarArrival { fromSearchField, otherwise };
[[nodiscard]] std::optional<std::string> sidebarEntryReached(const std::vector<std::string>& visibleIDs,
                                                             const std::string& current, const std::string& searchText,
                                                             SidebarArrival arrival);

// The pixels of one rem or em as typed: plain digits, at least 1; none for
// anything else, which then never reaches the preferences.
[[nodiscard]] std::optional<std::int64_t> remBasePixels(std::string_view text);

// The uninstall confirmation's title.
[[nodiscard]] std::string removalConfirmationTitle(const std::optional<StoreInstalledExtension>& candidate);

// What the shortcut button shows.
[[nodiscard]] std::string recorderButtonTitle(bool isRecording, const std::string& shortcutText);
// A global shortcut as its recorder row shows it: "Off" while switched off.
[[nodiscard]] std::string shortcutText(bool isEnabled, const KeyboardShortcutDescriptor& shortcut);

} // namespace SettingsControlRules
} // namespace kestrovane
