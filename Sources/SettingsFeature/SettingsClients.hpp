#pragma once

#include "CalculatorFeature/CalculatorPreferences.hpp"
#include "CalendarFeature/CalendarPreferences.hpp"
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "MediaFeature/MediaKeyForwardingClients.hpp"
#include "SettingsFeature/HotCornerPreferencesClient.hpp"
#include "SettingsFeature/InstalledApplicationOption.hpp"
#include "SettingsFeature/LauncherConfettiPreferences.hpp"
#include "SettingsFeature/SettingsSnapshot.hpp"
#include "StoreFeature/StoreImportEvent.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The records through which the settings reach the rest of the application. The
// settings call every closure on the main thread; completions come back there.

struct SettingsLifecycleClient {
    std::function<SettingsSnapshot()> loadSnapshot;
    // Forgets that onboarding was completed, so it runs at the next launch.
    std::function<void()> resetOnboarding;
    std::function<void()> showShortcutSetup;
    std::function<SettingsLoginItemSnapshot()> loadLoginItem;
    // Throws a std::exception whose what() tells the user what went wrong.
    std::function<void(bool enabled)> setLoginItemEnabled;
};

struct SettingsIndexClient {
    std::function<void()> refresh;
    std::function<void()> fileSearchPreferencesDidChange;
    std::function<void()> calculatorPreferencesDidChange;
};

struct SettingsStoreClient {
    using PreferenceValues = std::map<std::string, std::string>;
    using ImportEventHandler = std::function<void(const StoreImportEvent&)>;

    std::string extensionsDirectoryDisplayPath{};
    std::function<std::vector<StoreExtensionPreference>(const StoreInstalledExtension&)> preferences;
    std::function<PreferenceValues(const StoreInstalledExtension&)> preferenceValues;
    // True when the store kept them; the store merges them over what it holds.
    std::function<bool(const PreferenceValues&, const StoreInstalledExtension&)> savePreferenceValues;
    std::function<bool(const StoreInstalledExtension&, const StoreExtensionCommand&)> isCommandEnabled;
    // The failure's message, none on success.
    std::function<std::optional<std::string>(bool, const StoreInstalledExtension&, const StoreExtensionCommand&)>
        setCommandEnabled;
    // Imports from the source for the user; events reach `onEvent` on the main thread,
    // `completion` runs once when the import is over. Cancelling `token` stops it.
    std::function<void(const ExtensionImportRequest::Source& source, ImportEventHandler onEvent,
                       CancellationToken token, OnceCallable<void()> completion)>
        importExtension;
    std::function<void(const StoreInstalledExtension&)> remove;
    // Reads again what the store holds, so imports, removals and updates made
    // elsewhere (the command line, another process) show.
    std::function<void()> reload;
    // Calls `changed` on the main thread whenever what the store holds changes, by
    // whatever path; observing stops with the connection.
    std::function<SignalConnection(std::function<void()> changed)> observeChanges;
};

// Each opens its folder in the file manager and answers, on the main thread, why
// it did not open; nothing when it did.
struct SettingsWorkspaceClient {
    using Answer = OnceCallable<void(std::optional<std::string> failure)>;

    std::function<void(Answer)> openExtensionsDirectory;
    std::function<void(Answer)> openImportsDirectory;
    std::function<void(const StoreInstalledExtension&, Answer)> openImportDirectory;
};

// Choosers shown over the settings window. Each answers once, on the main thread;
// a cancelled chooser answers none or an empty list. Folders come as absolute paths.
struct SettingsPickerClient {
    using FolderCompletion = OnceCallable<void(std::optional<std::string>)>;

    std::function<void(FolderCompletion)> chooseSearchScope;
    std::function<void(FolderCompletion)> chooseExtensionDirectory;
    std::function<void(OnceCallable<void(std::vector<ClipboardIgnoredApplication>)>)> chooseIgnoredApplications;
    std::function<void(OnceCallable<void(std::optional<MediaKeyForwardingApplication>)>)> chooseMediaApplication;
};

struct SettingsClipboardClient {
    std::function<void()> clearHistory;
    std::function<void()> enforceRetention;
};

// Call muting needs the desktop's accessibility switch, as media-key forwarding does.
using SettingsCallMuteAccessibilityStatus = MediaKeyForwardingAccessibilityStatus;
using SettingsCallMuteClient = MediaKeyForwardingAccessibilityClient;

struct SettingsMediaClient {
    std::function<std::vector<MediaKeyForwardingApplication>()> builtInApplications;
    std::function<void(OnceCallable<void(std::optional<MediaKeyForwardingApplication>)>)> chooseApplication;
};

struct SettingsApplicationCatalogClient {
    std::function<std::vector<InstalledApplicationOption>()> calendarApplications;
    std::function<std::vector<InstalledApplicationOption>()> browserApplications;
};

// A launcher command a hot corner may open.
struct HotCornerCommandOption {
    std::string id{};
    std::string title{};

    bool operator==(const HotCornerCommandOption&) const = default;
};

struct HotCornerCommandCatalogClient {
    std::function<std::vector<HotCornerCommandOption>()> options;
};

// The features' own preference clients: what the settings save is what each feature reads next.
struct SettingsPreferenceClients {
    CalculatorPreferencesClient calculator;
    CalendarPreferencesClient calendar;
    ClipboardHistoryPreferencesClient clipboard;
    FileSearchPreferencesClient fileSearch;
    HotCornerPreferencesClient hotCorners;
    LauncherConfettiPreferencesClient confetti;
    MediaKeyForwardingPreferencesClient media;
};

} // namespace kestrovane
