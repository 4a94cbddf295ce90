#pragma once

#include "SettingsFeature/Navigation/SettingsSidebarSelection.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// How an imported extension's settings page reads its declarations and values: which
// preferences a page lists, what an unset value reads as, which editor a preference
// gets, which page a route opens and what the failure alert says.
namespace StoreExtensionSettingsRules {

enum class PreferenceEditor { toggle, dropdown, secureField, textField };

inline constexpr const char* alertFallbackMessage = "The extension setting could not be saved.";

// The cached declarations whose name one of `declarations` carries, in cached order:
// the extension's own for its page, a command's for its sub-page.
[[nodiscard]] std::vector<StoreExtensionPreference>
declaredAmong(const std::vector<StoreExtensionPreference>& cached,
              const std::vector<StoreExtensionPreference>& declarations);

// What a preference reads as while nothing is stored: its default, else "false" for a
// checkbox and the empty text for anything else.
[[nodiscard]] std::string unsetValue(const StoreExtensionPreference& preference);

// A required preference whose value is blank: the commands that need it do not
// run until it is set.
[[nodiscard]] bool lacksRequiredValue(const StoreExtensionPreference& preference, std::string_view value);

// The editor for the declared type, matched exactly: a dropdown without options and
// any unknown type ("Checkbox" too) edit plain text.
[[nodiscard]] PreferenceEditor editor(const StoreExtensionPreference& preference);
// "toggle", "dropdown", …: the editor by name for the view.
[[nodiscard]] std::string_view name(PreferenceEditor editor);

// A switch is on for "1", "true", "yes" or "on", trimmed and in any case.
[[nodiscard]] bool isTruthy(std::string_view value);
// What flipping a switch stores.
[[nodiscard]] std::string switchValue(bool isOn);

// The command whose sub-page the route opens in `extension`; none shows the
// extension's own page (another extension's route, a command that is gone).
[[nodiscard]] const StoreExtensionCommand* routedCommand(const SettingsDetailRoute& route,
                                                         const StoreInstalledExtension& extension);
// A command's icon, else its extension's.
[[nodiscard]] std::optional<std::string> commandIconPath(const StoreExtensionCommand& command,
                                                         const StoreInstalledExtension& extension);

// The failure alert shows while any error holds a text: the command's first, then
// the preference's, then why the build folder did not open.
[[nodiscard]] bool isAlertPresented(const std::optional<std::string>& commandEnablementError,
                                    const std::optional<std::string>& storePreferenceError,
                                    const std::optional<std::string>& buildFolderFailure);
// "Couldn’t Open Folder" when the message is why the build folder did not open,
// else "Couldn’t Update Command".
[[nodiscard]] std::string alertTitle(const std::optional<std::string>& commandEnablementError,
                                     const std::optional<std::string>& storePreferenceError,
                                     const std::optional<std::string>& buildFolderFailure);
[[nodiscard]] std::string alertMessage(const std::optional<std::string>& commandEnablementError,
                                       const std::optional<std::string>& storePreferenceError,
                                       const std::optional<std::string>& buildFolderFailure);

// An icon's tile while it has no image.
struct IconPlaceholder {
    double cornerRadius = 0;
    double symbolSize = 0;

    bool operator==(const IconPlaceholder&) const = default;
};
[[nodiscard]] IconPlaceholder iconPlaceholder(double size);

} // namespace StoreExtensionSettingsRules
} // namespace kestrovane
