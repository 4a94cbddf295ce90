#pragma once

#include "CallsFeature/CallMutePreferences.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "MediaFeature/MediaKeyForwardingClients.hpp"
#include "SettingsFeature/CalculatorSettingsModel.hpp"
#include "SettingsFeature/CalendarSettingsModel.hpp"
#include "SettingsFeature/CallMuteSettingsModel.hpp"
#include "SettingsFeature/ClipboardSettingsModel.hpp"
#include "SettingsFeature/ConfettiSettingsModel.hpp"
#include "SettingsFeature/ExtensionImportModel.hpp"
#include "SettingsFeature/FileSearchSettingsModel.hpp"
#include "SettingsFeature/GlobalHotKeyShortcuts.hpp"
#include "SettingsFeature/HotCornerSettingsModel.hpp"
#include "SettingsFeature/MediaSettingsModel.hpp"
#include "SettingsFeature/Navigation/SettingsPane.hpp"
#include "SettingsFeature/SettingsCalendarClient.hpp"
#include "SettingsFeature/SettingsClients.hpp"
#include "SettingsFeature/SoftwareUpdateModel.hpp"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// Everything the settings model is built from, in the order it uses them.
struct SettingsModelDependencies {
    SettingsIndexClient index;
    SettingsClipboardClient clipboard;
    SettingsWorkspaceClient workspace;
    SettingsStoreClient store;
    SettingsLifecycleClient lifecycle;
    SettingsCalendarClient calendar;
    SettingsPickerClient picker;
    SettingsApplicationCatalogClient applicationCatalog;
    HotCornerCommandCatalogClient hotCornerCommands;
    SettingsPreferenceClients preferences;
    SettingsMediaClient media;
    MediaKeyForwardingRuntimeClient mediaRuntime;
    CallMutePreferencesClient callMutePreferences;
    SettingsCallMuteClient callMute;
    SoftwareUpdateClient updates;
};

// An imported extension's settings page, at one command's preferences when named.
struct SettingsExtensionPage {
    std::string extensionID{};
    std::optional<std::string> commandPreferences{};

    bool operator==(const SettingsExtensionPage&) const = default;
};

// A page asked for from outside the window: a built-in pane or an extension's page.
using SettingsPageRequest = std::variant<SettingsPane, SettingsExtensionPage>;

// The settings window's root model, one per process: a model per pane, the
// snapshot of the running application, the login item, and the imported
// extensions' preferences and command switches kept in step with the store.
// Failures are kept as texts until the next attempt of their kind. Main thread only.
// A folder button whose folder did not open in the file manager, and why.
struct SettingsFolderFailure {
    enum class Folder { extensions, imports, importBuild };

    Folder folder = Folder::extensions;
    std::string reason;

    bool operator==(const SettingsFolderFailure&) const = default;
};

class SettingsModel {
public:
    using PreferenceValues = std::map<std::string, std::string>;
    using CommandFlags = std::map<std::string, bool>;

    static constexpr const char* preferenceNotSavedMessage = "The preference could not be saved.";

    explicit SettingsModel(SettingsModelDependencies dependencies);
    SettingsModel(const SettingsModel&) = delete;
    SettingsModel& operator=(const SettingsModel&) = delete;

    [[nodiscard]] const SettingsSnapshot& snapshot() const { return snapshot_; }
    [[nodiscard]] const SettingsLoginItemSnapshot& loginItem() const { return loginItem_; }
    [[nodiscard]] const std::optional<std::string>& loginItemError() const { return loginItemError_; }
    [[nodiscard]] const std::optional<std::string>& commandEnablementError() const { return commandEnablementError_; }
    [[nodiscard]] const std::optional<std::string>& storePreferenceError() const { return storePreferenceError_; }
    // The last folder button's failure, until a folder button is pressed again, the
    // failure alert is dismissed or the panes reload.
    [[nodiscard]] const std::optional<SettingsFolderFailure>& folderFailure() const { return folderFailure_; }
    [[nodiscard]] const std::map<std::string, std::vector<StoreExtensionPreference>>& preferencesByExtensionID() const {
        return preferencesByExtensionID_;
    }
    [[nodiscard]] const std::map<std::string, PreferenceValues>& preferenceValuesByExtensionID() const {
        return preferenceValuesByExtensionID_;
    }
    [[nodiscard]] const std::map<std::string, CommandFlags>& commandEnabledByExtensionID() const {
        return commandEnabledByExtensionID_;
    }
    [[nodiscard]] const std::string& extensionsDirectoryDisplayPath() const {
        return store_.extensionsDirectoryDisplayPath;
    }

    // Every replacement of the snapshot notifies; the others only a different value,
    // except that a map's entry written in place always notifies.
    Signal<> snapshotChanged;
    Signal<> loginItemChanged;
    Signal<> loginItemErrorChanged;
    Signal<> commandEnablementErrorChanged;
    Signal<> storePreferenceErrorChanged;
    Signal<> folderFailureChanged;
    Signal<> preferencesByExtensionIDChanged;
    Signal<> preferenceValuesByExtensionIDChanged;
    Signal<> commandEnabledByExtensionIDChanged;
    // A page was asked for from outside the window; its view takes it.
    Signal<> pageRequested;

    [[nodiscard]] SoftwareUpdateModel& updates() { return updates_; }
    [[nodiscard]] ExtensionImportModel& extensionImport() { return extensionImport_; }
    [[nodiscard]] CalculatorSettingsModel& calculator() { return calculator_; }
    [[nodiscard]] CalendarSettingsModel& calendar() { return calendar_; }
    [[nodiscard]] ClipboardSettingsModel& clipboard() { return clipboard_; }
    [[nodiscard]] ConfettiSettingsModel& confetti() { return confetti_; }
    [[nodiscard]] FileSearchSettingsModel& fileSearch() { return fileSearch_; }
    [[nodiscard]] HotCornerSettingsModel& hotCorners() { return hotCorners_; }
    [[nodiscard]] MediaSettingsModel& media() { return media_; }
    [[nodiscard]] CallMuteSettingsModel& calls() { return calls_; }
    // The global hot keys' shortcuts as the panes hold them now.
    [[nodiscard]] GlobalHotKeyShortcuts globalHotKeyShortcuts() const;

    // Re-reads every pane, the snapshot, the login item and the calendars;
    // `completion` runs once the calendars are in.
    void reload(OnceCallable<void()> completion);
    // Reads the store again and refreshes the launcher's index: both show what is on disk.
    void refreshIndex();
    // Also whenever the store says it changed.
    void reloadSnapshot();
    void syncStoreExtensions(const std::vector<StoreInstalledExtension>& extensions);

    [[nodiscard]] std::vector<StoreExtensionPreference> preferences(const StoreInstalledExtension& extension) const;
    [[nodiscard]] std::string preferenceValue(const std::string& name, const StoreInstalledExtension& extension,
                                              const std::string& fallback) const;
    // Shows the value at once and rolls it back when the store refuses it.
    void savePreferenceValues(const std::string& value, const std::string& name,
                              const StoreInstalledExtension& extension);
    [[nodiscard]] bool isCommandEnabled(const StoreExtensionCommand& command,
                                        const StoreInstalledExtension& extension) const;
    void setCommandEnabled(bool isEnabled, const StoreExtensionCommand& command,
                           const StoreInstalledExtension& extension);
    void removeStoreExtension(const StoreInstalledExtension& extension);
    // The failure alert was dismissed: its error texts go.
    void clearStoreErrors();
    // Whatever happens, the switch then shows what the system reports.
    void setLoginItemEnabled(bool isEnabled);

    void resetOnboarding();
    void showShortcutSetup();
    void openExtensionsDirectory();
    void openImportsDirectory();
    void openImportDirectory(const StoreInstalledExtension& extension);

    // Where the window shows next, asked for by a settings link or by an extension's
    // command that opens its own settings; the window's view takes it when it is made
    // or told.
    void requestPage(SettingsPageRequest page);
    [[nodiscard]] std::optional<SettingsPageRequest> takeRequestedPage();

    void updateHotKeyStatus(const std::string& text);
    void updateClipboardHotKeyStatus(const std::string& text);
    void updateConfettiHotKeyStatus(const std::string& text);
    void updateCallMuteHotKeyStatus(const std::string& text);

private:
    void setSnapshot(SettingsSnapshot snapshot);
    void setLoginItem(SettingsLoginItemSnapshot loginItem);
    void dropExtensionEntries(const std::string& id);
    // The answer of a folder button: its failure, or none.
    [[nodiscard]] SettingsWorkspaceClient::Answer folderAnswer(SettingsFolderFailure::Folder folder);
    void setFolderFailure(std::optional<SettingsFolderFailure> failure);

    SettingsSnapshot snapshot_;
    SettingsLoginItemSnapshot loginItem_;
    std::optional<std::string> loginItemError_;
    std::optional<std::string> commandEnablementError_;
    std::optional<std::string> storePreferenceError_;
    std::optional<SettingsFolderFailure> folderFailure_;
    std::map<std::string, std::vector<StoreExtensionPreference>> preferencesByExtensionID_;
    std::map<std::string, PreferenceValues> preferenceValuesByExtensionID_;
    std::map<std::string, CommandFlags> commandEnabledByExtensionID_;
    std::optional<SettingsPageRequest> requestedPage_;
    SettingsIndexClient index_;
    SettingsWorkspaceClient workspace_;
    SettingsStoreClient store_;
    SettingsLifecycleClient lifecycle_;
    // Built in this order: each pane reads its preferences as it is made.
    SoftwareUpdateModel updates_;
    ExtensionImportModel extensionImport_;
    CalculatorSettingsModel calculator_;
    CalendarSettingsModel calendar_;
    ClipboardSettingsModel clipboard_;
    ConfettiSettingsModel confetti_;
    FileSearchSettingsModel fileSearch_;
    HotCornerSettingsModel hotCorners_;
    MediaSettingsModel media_;
    CallMuteSettingsModel calls_;
    SignalConnection storeChanges_;
    WeakReferenceFactory<SettingsModel> weakFactory_{*this};
};

} // namespace kestrovane
