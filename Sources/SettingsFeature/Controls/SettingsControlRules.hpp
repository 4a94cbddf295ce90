#pragma once

#include "KestrovaneShared/KeyboardShortcutDescriptor.hpp"
#include "SettingsFeature/InstalledApplicationOption.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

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

// The title of the first option holding `selection`; empty when none does.
[[nodiscard]] std::string dropdownTitle(const std::vector<DropdownOption>& options, const std::string& selection);

// What an application option writes into the picker's selection: its desktop-file id,
// or the empty text for the desktop's default.
[[nodiscard]] std::string selectionValue(const InstalledApplicationOption& option);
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
