#include "SettingsFeature/Controls/SettingsControlRules.hpp"

#include <algorithm>
#include <charconv>

namespace kestrovane {
namespace {

constexpr double pageSideInset = 28;

} // namespace

SettingsControlRules::Explanation
SettingsControlRules::launchAtLoginExplanation(const std::string& status,
                                               const std::optional<std::string>& errorMessage) {
    if (errorMessage && !errorMessage->empty()) {
        return {*errorMessage, true};
    }
    return {"Open Kestrovane automatically after signing in. " + status + ".", errorMessage.has_value()};
}

std::string SettingsControlRules::dropdownTitle(const std::vector<DropdownOption>& options,
                                                const std::string& selection) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&selection](const DropdownOption& option) { return option.value == selection; });
    return found != options.end() ? found->title : std::string();
}

std::string SettingsControlRules::selectionValue(const InstalledApplicationOption& option) {
    return option.bundleIdentifier.value_or("");
}

InstalledApplicationOption
SettingsControlRules::selectedApplication(const std::vector<InstalledApplicationOption>& options,
                                          const std::string& selection) {
    const auto found =
        std::find_if(options.begin(), options.end(), [&selection](const InstalledApplicationOption& option) {
            return selectionValue(option) == selection;
        });
    return found != options.end() ? *found : InstalledApplicationOption::systemDefault();
}

std::optional<std::string> SettingsControlRules::applicationIconPath(const InstalledApplicationOption& option) {
    return option.bundleIdentifier ? option.iconPath : std::nullopt;
}

double SettingsControlRules::iconPlaceholderSymbolSize(double iconSize) {
    return iconSize * (iconSize <= 16 ? 0.62 : 0.55);
}

double SettingsControlRules::pageContentWidth(double availableWidth, double maxWidth) {
    return std::max(0.0, std::min(availableWidth, maxWidth) - 2 * pageSideInset);
}

std::optional<std::int64_t> SettingsControlRules::remBasePixels(std::string_view text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char digit) { return digit >= '0' && digit <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t pixels = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pixels);
    if (error != std::errc() || end != text.data() + text.size() || pixels < 1) {
        return std::nullopt;
    }
    return pixels;
}

std::string SettingsControlRules::removalConfirmationTitle(const std::optional<StoreInstalledExtension>& candidate) {
    return "Remove " + (candidate ? candidate->title : std::string("extension")) + "?";
}

std::string SettingsControlRules::recorderButtonTitle(bool isRecording, const std::string& shortcutText) {
    return isRecording ? "Press shortcut..." : shortcutText;
}

std::string SettingsControlRules::shortcutText(bool isEnabled, const KeyboardShortcutDescriptor& shortcut) {
    return isEnabled ? shortcut.displayText() : "Off";
}

} // namespace kestrovane
